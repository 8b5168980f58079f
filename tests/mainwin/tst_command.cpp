/*
 * Tests how a line typed or passed to ExecCommand becomes bytes on the link and lines in the
 * history, and how the window reacts to replies, a lost link, a renumbering and a long wait. Each
 * test builds a CommandFixture, which shows the main window, connects it to a scripted TCP peer,
 * loads the "tarvex" command table and marks axis 1 as the one present and current axis. The test
 * then drives the command line, the history menu, a file dialog or ExecCommand, and compares what
 * the peer received, the history lines and the widgets' state.
 */
#include "common/colours.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "mainwin/u_waittime.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
// A main window connected to a scripted "tarvex" controller on axis 1, with
// the shipped command table.
struct CommandFixture {
    // Messages the window shows are read back from here, with text, caption and kind, so the tests
    // can check them.
    MessageRecorder said;
    WindowsFixture windows;
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    CommandFixture() {
        f_main->show();
        // Only a line equal to "np" or ending in " np" gets the reply "12.5"; any other line gets
        // an empty answer, which direct mode records as "(no answer)".
        peer.setScript([](const QByteArray &line) {
            return ScriptedPeer::Answer{line.endsWith(" np") || line == "np" ? "12.5\r\n" : ""};
        });
        ConnectTo(peer);
        LoadCommandTable(SourceDataDir(), "tarvex");
        // The link fields are set after the connect and the table load, and RefreshControls runs
        // last so the axis widgets reflect them.
        TestLink().AxisPresent[1] = true;
        TestLink().AxisCount = 1;
        TestLink().CurrentAxis = 1;
        f_main->RefreshControls();
    }
    // These are the window's history lines, the same ones historyKeepsHundredLines also finds in
    // lbx_hist.
    QStringList history() const { return f_main->history().lines(); }
};

// Sets the text and presses Return in the edit, as an operator does; the tests that call
// ExecCommand directly skip the edit.
void typeAndEnter(const QString &text) {
    f_main->ed_command->setText(text);
    QTest::keyClick(f_main->ed_command, Qt::Key_Return);
}
} // namespace

class TestCommand : public QObject {
    Q_OBJECT
private slots:
    void typedLines_data();
    void typedLines();
    void lostLinkIsSaidAndEnded();
    void historyKeepsHundredLines();
    void recallAtTheEnds();
    void saveHistory();
    void setAxisNumber_data();
    void setAxisNumber();
    void renumberedClosedLoopAxisShowsNoError();
    void waitTimeHoldsPollingAndRefusesASecondCommand();
};

void TestCommand::typedLines_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("commandLine");

    // Each row gives the typed text, the direct-mode box, the exact bytes the peer must get, the
    // history afterwards and the text left in the command line. For example "1nm" is sent and kept
    // as "1 nm", and "1 NM" takes the table's lower case.
    QTest::newRow("space inserted")
        << "1nm" << false << QByteArray("1 nm\r\n") << QStringList{"1 nm"} << "1 nm";
    QTest::newRow("table's letter case")
        << "1 NM" << false << QByteArray("1 nm\r\n") << QStringList{"1 nm"} << "1 nm";
    QTest::newRow("decimal comma") << "12,5 1 nm" << false << QByteArray("12.5 1 nm\r\n")
                                   << QStringList{"12.5 1 nm"} << "12.5 1 nm";
    // " 1  np " is trimmed and single-spaced to "1 np", and the reply 12.5 is recorded under it
    // with three spaces of indent.
    QTest::newRow("reply indented")
        << " 1  np " << false << QByteArray("1 np\r\n") << QStringList{"1 np", "   12.5"} << "1 np";
    // A line of spaces sends nothing and adds no history, but it stays in the edit as typed.
    QTest::newRow("spaces only") << "    " << false << QByteArray() << QStringList{} << "    ";
    QTest::newRow("unknown word not sent, and said why")
        << "1 fly" << false << QByteArray()
        << QStringList{"  Not sent: \"fly\" is not in the command table (Directmode sends it "
                       "as typed)"}
        << "1 fly";
    // The controller does not know the word and stays silent: said, not shown as a reply.
    QTest::newRow("unknown word in direct mode")
        << "1 fly" << true << QByteArray("1 fly\r\n") << QStringList{"1 fly", "   (no answer)"}
        << "1 fly";
}

void TestCommand::typedLines() {
    QFETCH(QString, typed);
    QFETCH(bool, direct);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, history);
    QFETCH(QString, commandLine);
    CommandFixture f;
    f_main->cbx_direct->setChecked(direct);
    typeAndEnter(typed);
    QCOMPARE(f_main->ed_command->text(), commandLine);
    // After Enter the whole line is selected, so the operator's next typing replaces it.
    QCOMPARE(f_main->ed_command->selectedText(), commandLine);
    QCOMPARE(f.history(), history);
    // Gives the peer time to take in the bytes; rows that send nothing compare against an empty
    // array.
    QTest::qWait(20);
    QCOMPARE(f.peer.received(), wire);
}

// The controller hangs up instead of answering: the history says so, and the
// window does not go on showing a connection that is gone.
void TestCommand::lostLinkIsSaidAndEnded() {
    CommandFixture f;
    // The third field of the answer makes the peer hang up rather than reply.
    f.peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{{}, 0, true}; });
    typeAndEnter("1 np");
    QCOMPARE(f.history(), (QStringList{"1 np", "   (link lost)"}));
    QVERIFY(!Link.LinkOpen);
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm"));
    QVERIFY(f.said.messages.last().text.endsWith("was lost."));
    // Polling stops together with the lost link.
    QVERIFY(!f_main->Timer1->isActive());
}

void TestCommand::historyKeepsHundredLines() {
    CommandFixture f;
    for (int i = 1; i <= 101; ++i)
        f_main->AddHistory(QString("line %1,5").arg(i));
    QCOMPARE(f.history().size(), 100);
    QCOMPARE(f.history().first(), QString("line 2.5"));
    QCOMPARE(f_main->lbx_hist->count(), 100);
    QCOMPARE(f_main->lbx_hist->item(0)->text(), QString("line 2.5"));
}

void TestCommand::recallAtTheEnds() {
    CommandFixture f;
    QTest::keyClick(f_main->ed_command, Qt::Key_Up);
    QCOMPARE(f_main->ed_command->text(), QString()); // empty history: nothing

    typeAndEnter("1 np");
    f_main->ed_command->clear();
    // The history now holds "1 np" and "   12.5". Down at the end recalls the last line without
    // its indent, Up moves to "1 np", and one more Up at the top gives an empty edit.
    QTest::keyClick(f_main->ed_command, Qt::Key_Down);
    QCOMPARE(f_main->ed_command->text(), QString("12.5")); // Down at the end: the last line
    QTest::keyClick(f_main->ed_command, Qt::Key_Up);
    QCOMPARE(f_main->ed_command->text(), QString("1 np"));
    f_main->ed_command->clear();
    QTest::keyClick(f_main->ed_command, Qt::Key_Up);
    QCOMPARE(f_main->ed_command->text(), QString()); // already at the top
}

void TestCommand::saveHistory() {
    CommandFixture f;
    f_main->AddHistory("1 np");
    f_main->AddHistory("   12.5");
    const QString target = f.windows.path("history.txt");
    {
        // A rejected dialog writes nothing. The accepted saves type the name into the dialog's
        // "fileNameEdit" and invoke done(Accepted), and the file gets one line per history entry
        // with its indent kept.
        const auto cancel = WhenModalShows([] { f_main->SaveDialog1->reject(); });
        f_main->pmi_saveClick();
    }
    QVERIFY(!QFile::exists(target));
    {
        const auto save = WhenModalShows([] {
            auto *name = f_main->SaveDialog1->findChild<QLineEdit *>("fileNameEdit");
            name->setText("history.txt");
            QMetaObject::invokeMethod(f_main->SaveDialog1, "done", Q_ARG(int, QDialog::Accepted));
        });
        f_main->pmi_saveClick();
    }
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("1 np\n   12.5\n"));
    // The count so far lets the failing save be checked for exactly one new message, an Error
    // naming the path.
    const qsizetype saidBefore = f.said.messages.size();

    // A file stands where the folder would be: the save fails and says so.
    f.windows.writeFile("blocker", "x");
    {
        const auto save = WhenModalShows([] {
            auto *name = f_main->SaveDialog1->findChild<QLineEdit *>("fileNameEdit");
            name->setText("blocker/history.txt");
            QMetaObject::invokeMethod(f_main->SaveDialog1, "done", Q_ARG(int, QDialog::Accepted));
        });
        f_main->pmi_saveClick();
    }
    QCOMPARE(f.said.messages.size(), saidBefore + 1);
    QCOMPARE(f.said.messages.last().kind, MessageKind::Error);
    QVERIFY(f.said.messages.last().text.contains("blocker/history.txt"));
}

void TestCommand::setAxisNumber_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("axis");
    // "2 1 setaxisno" moves axis 1 to number 2, and the spin box, CurrentAxis and AxisPresent
    // follow it. "17 1 setaxisno" still goes out unchanged but leaves axis 1 as it was.
    QTest::newRow("2 1 setaxisno") << "2 1 setaxisno" << 2;
    QTest::newRow("17 is sent but changes nothing") << "17 1 setaxisno" << 1;
}

void TestCommand::setAxisNumber() {
    QFETCH(QString, line);
    QFETCH(int, axis);
    CommandFixture f;
    // Axis 3 is marked present first, so the last check can show that a renumbering clears the
    // other axes and that the ignored one keeps them.
    TestLink().AxisPresent[3] = true;
    f_main->ExecCommand(line, CommandEdit::None);
    QCOMPARE(f.peer.received(), (line + "\r\n").toLatin1());
    QCOMPARE(f_main->spe_axis->value(), axis);
    QCOMPARE(Link.CurrentAxis, axis);
    QCOMPARE(Link.AxisPresent[axis], true);
    QCOMPARE(Link.AxisPresent[3], axis == 1); // a renumbering forgets the other axes
    if (axis == 2) {
        QCOMPARE(f_main->spe_axis->minimum(), 2);
        QCOMPARE(f_main->spe_axis->maximum(), 2);
    }
}

// After a renumbering the closed-loop query ends as after a scan: no stale error
// stays on screen for an axis with the option.
void TestCommand::renumberedClosedLoopAxisShowsNoError() {
    CommandFixture f;
    // This test switches to the tarvex-nt table and type; with 4 as the answer to getnoptions, the
    // checks expect axis 2 to be closed-loop.
    LoadCommandTable(SourceDataDir(), "tarvex-nt");
    SetShippedControllerType("tarvex-nt");
    f.peer.setScript([](const QByteArray &line) {
        return ScriptedPeer::Answer{line.endsWith("getnoptions") ? "4\r\n" : ""};
    });
    // A red error left from before must give way to a lime "No Error".
    f_main->lb_clerr->setText("Axis 1: Following error detected!");
    Paint(f_main->lb_clerr, Colour::Red);
    f_main->ExecCommand("2 1 setaxisno", CommandEdit::None);
    QVERIFY(Link.ClosedLoop[2]);
    QCOMPARE(f_main->lb_clerr->text(), QString("No Error"));
    QCOMPARE(PaintedColour(f_main->lb_clerr), Colour::Lime);
}

void TestCommand::waitTimeHoldsPollingAndRefusesASecondCommand() {
    CommandFixture f;
    // The poll timer runs beforehand so that its pause during the wait can be seen.
    f_main->Timer1->start(125);
    bool pollingDuringWait = true;
    bool waitWindowShown = false;
    QByteArray sentDuringWait;
    // The timer fires while ExecCommand("1 nreset") is still inside its wait, which keeps events
    // running. That is why the values it captures can be checked once the call returns.
    QTimer::singleShot(1500, [&] {
        pollingDuringWait = f_main->Timer1->isActive();
        waitWindowShown = f_waittime->isVisible();
        // A second command during the wait sends nothing, so only the nreset line is on the wire.
        f_main->ExecCommand("1 np", CommandEdit::None); // busy: must send nothing
        sentDuringWait = f.peer.received();
        // Escape goes to the wait window and ends the wait. The peer then gets the stop line, the
        // history records "Ctrl+c", the wait window hides and polling restarts.
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Escape); // the stop still works
    });
    f_main->ExecCommand("1 nreset", CommandEdit::None);
    QVERIFY(!pollingDuringWait);
    QVERIFY(waitWindowShown);
    QCOMPARE(f_waittime->windowTitle(), QString("SMC-Timeout by the last command"));
    QCOMPARE(sentDuringWait, QByteArray("1 nreset\r\n"));
    QVERIFY(!f_waittime->isVisible());
    QVERIFY(f_main->Timer1->isActive());
    QCOMPARE(f.history(), (QStringList{"1 nreset", "Ctrl+c"}));
    // The stop line can reach the peer after ExecCommand has returned, hence the retrying compare.
    QTRY_COMPARE(f.peer.received(), QByteArray("1 nreset\r\n\x03\r\n"));
}

TARVEX_TEST_MAIN(TestCommand)
#include "tst_command.moc"
