/*
 * Drives the list-execution window f_sarol and its helper dialogs (delay, pause, line editor, list
 * editor, command help) through the shared global forms, with Qt Test. Each test builds a
 * SarolFixture that resets shared list state and writes list files under sarol2/, and most add a
 * ScriptedAxes peer that answers bus queries so a list can run without a controller. A test first
 * arms WhenTrue or WhenModalShows callbacks that act once a state or modal dialog appears, then
 * makes the call that opens, runs or edits. The assertions after that call read executor state,
 * the enabledButtons pattern, list and history lines, and the bytes the peer received.
 */
#include "cmdlist/listlanguage.h"
#include "cmdlist/listshared.h"
#include "cmdlist/u_delay.h"
#include "cmdlist/u_editline.h"
#include "cmdlist/u_editsc2.h"
#include "cmdlist/u_pause.h"
#include "cmdlist/u_sarol.h"
#include "cmdlist/u_sc2help.h"
#include "common/colours.h"
#include "common/shared.h"
#include "eventsteps.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/unitstate.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Upper bound in milliseconds for the wait on the show sequence and for the lost-link run's
// elapsed time.
constexpr int RunTimeoutMs = 30000;

// A started program with the shipped data, a fresh list window state and lists
// written into sarol2/.
struct SarolFixture {
    // Records every message box the code under test raises; tests check it stays empty or count
    // its entries, and answerYes sets the reply given to questions.
    MessageRecorder said;
    WindowsFixture windows;
    // Shared list and unit state are reset before controller data is installed, so nothing left by
    // an earlier test leaks in; the .keep file makes the sarol2 directory exist before any list is
    // written there.
    SarolFixture() {
        ResetListShared();
        ResetUnits();
        windows.installControllerData();
        windows.writeFile("sarol2/.keep", {});
        f_main->show();
    }
    // Resets shared list state again so a later test does not inherit this test's file name, delay
    // counter or stop flag.
    ~SarolFixture() { ResetListShared(); }
    // Writes the list under sarol2/ and returns its full path, ready for OpenList; e.g.
    // list("p.sc2", "1 nm\n") yields the path of sarol2/p.sc2.
    QString list(const QString &name, const QByteArray &content) const {
        windows.writeFile("sarol2/" + name, content);
        return windows.path("sarol2/" + name);
    }
    // The list window shown (not modal) and its show sequence done.
    static bool showWindow() {
        // Shows the window without blocking, unlike mi_opensc2Click, then waits up to RunTimeoutMs
        // for the show sequence to finish.
        f_sarol->show();
        return QTest::qWaitFor(showSequenceDone, RunTimeoutMs);
    }
    // All three must hold: visible, polling timer running and Open enabled; the same predicate is
    // the trigger in runFromMainWindowOnSimulator.
    static bool showSequenceDone() {
        return f_sarol->isVisible() && f_sarol->Timer1->isActive() &&
               f_sarol->btn_open->isEnabled();
    }
};

// A scripted bus: axes 1 and 2 at rest, "np" answering 12.5, unless busy says
// the axes move.
struct ScriptedAxes {
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    // Decides the reply to a status query ending in "nst": "1" while set, "0" otherwise; tests set
    // it to keep a move running until they act.
    std::atomic<bool> busy = false;
    // Copied into every answer's last field; lostLinkClosesDelayAndEndsRun sets it to make the
    // peer leave the link.
    std::atomic<bool> hangUp = false;
    ScriptedAxes() {
        // Matches by line ending, so the axis prefix does not matter: "1 np" and "2 np" both get
        // 12.5, and any line other than status or position gets an empty answer.
        peer.setScript([this](const QByteArray &line) {
            // Read once per line so the chosen answer and its hang-up flag come from the same
            // moment.
            const bool leave = hangUp;
            if (line.endsWith("nst"))
                return ScriptedPeer::Answer{busy ? "1\r\n" : "0\r\n", 0, leave};
            if (line.endsWith("np"))
                return ScriptedPeer::Answer{"12.500000\r\n", 0, leave};
            return ScriptedPeer::Answer{{}, 0, leave};
        });
        ConnectTo(peer);
        // Loads the command table from the source data before the axis fields are set, so the
        // present-axis values below are the ones the window sees.
        LoadCommandTable(SourceDataDir(), "tarvex-nt");
        // Only axes 1 and 2 are present; tests that need another layout overwrite AxisPresent and
        // AxisCount after constructing this.
        TestLink().AxisPresent[1] = TestLink().AxisPresent[2] = true;
        TestLink().AxisCount = 2;
        TestLink().LastAxis = 2;
        TestLink().PollInterval = 20;
    }
    // Counts the line with its CRLF ending in everything received so far; count("\x03") counts the
    // lone control byte sent to stop a move.
    int count(const QByteArray &line) const { return int(peer.received().count(line + "\r\n")); }
};

// One character per button in the fixed order Close, Start, Pause, Top, Next, Bottom, Stop: its
// letter from "CSPTNBX" when enabled, '-' when not. E.g. "C--T---" means only Close and Top are
// enabled; Previous is not part of the pattern.
QString enabledButtons() {
    QString shown;
    const QPushButton *buttons[] = {f_sarol->btn_close, f_sarol->btn_start, f_sarol->btn_pause,
                                    f_sarol->btn_top,   f_sarol->btn_next,  f_sarol->btn_bottom,
                                    f_sarol->btn_stop};
    for (int i = 0; i < 7; ++i)
        shown += buttons[i]->isEnabled() ? QString("CSPTNBX")[i] : QChar('-');
    return shown;
}

// Rows of the command model; as the tests show, the last row is the "<<< ready >>>" marker after
// the list's own lines.
QStringList listLines() {
    return f_sarol->cmdsModel->stringList();
}
} // namespace

// Each slot is one test run by Qt Test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestSarolWindow : public QObject {
    Q_OBJECT
private slots:
    void runFromMainWindowOnSimulator();
    void pauseResumeAndStop();
    void stepButtonsWhenIdle();
    void nextEndsRandomMove();
    void escapeStopsAndCloseBoxEndsRun_data();
    void escapeStopsAndCloseBoxEndsRun();
    void lostLinkClosesDelayAndEndsRun();
    void noAxisPresentNeverAsks();
    void editWholeListAndOneLine();
    void loopCountShownOnLoadAndRefusedBelowOne();
    void positionLabelFollowsTheAxisAtEveryOpening();
    void historyPopup();
    void hugeBinaryListLoads();
    void axisSelector();
    void assistiveNames();
    void delayDialogCountsDown();
    void delayAndPauseAnswers_data();
    void delayAndPauseAnswers();
    void listEditorSaves();
    void listEditorAsksBeforeDroppingChanges();
    void helpWindowShowsTree();
};

// The whole road: the main window opens the list window modally, a list with
// cycles runs on the simulator, and polling comes back afterwards.
void TestSarolWindow::runFromMainWindowOnSimulator() {
    SarolFixture f;
    SimProcess sim;
    sim.useTcp();
    // Controller 3 is chosen before connecting to the simulator started above.
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QVERIFY(Link.Connected);
    // "# cycles 2" sets the loop count to 2, and readpos adds one position line to the history
    // each pass.
    const QString path = f.list("two.sc2", "# cycles 2\n1 1 NM\n1 2 nm\nreadpos 1\n0 1 nm\n");
    bool pollingOff = false;
    QString runningButtons;
    // The show sequence polls the axes first; the list is opened once it is done.
    const auto drive = WhenTrue(SarolFixture::showSequenceDone, [&] {
        pollingOff = !f_main->Timer1->isActive();
        f_sarol->OpenList(path);
        const auto watch = WhenTrue([] { return f_sarol->executor.state.running; },
                                    [&] { runningButtons = enabledButtons(); });
        QTest::mouseClick(f_sarol->btn_start, Qt::LeftButton);
        f_sarol->btn_closeClick();
    });
    // Opens the list window modally; control comes back here only after the callback above closes
    // it.
    f_main->mi_opensc2Click();

    QVERIFY(pollingOff);
    // Main-window polling must be back once the modal list window has closed.
    QVERIFY(f_main->Timer1->isActive());
    QCOMPARE(f_sarol->windowTitle(), "Sarol2-Execute " + path);
    QCOMPARE(f_sarol->ed_loop->text(), QString("2"));
    // While running only Pause and Stop are usable.
    QCOMPARE(runningButtons, QString("--P---X"));
    QCOMPARE(f_sarol->lb_loopcnt->text(), QString("Loop 2 of 2"));
    // Two position lines, one per cycle, since the list ran twice.
    QCOMPARE(f_sarol->history().lines().filter("+0001.000000mm").size(), 2);
    // The first history line is the first command lowercased, "1 1 NM" becoming "1 1 nm".
    QCOMPARE(f_sarol->history().lines().first(), QString("1 1 nm"));
    QVERIFY(f.said.messages.isEmpty());
}

void TestSarolWindow::pauseResumeAndStop() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("p.sc2", "1 nm\n2 nm\n3 nm\n"));
    QString paused, resumed, stopped;
    int lineWhenPaused = -1;
    const auto pause = WhenTrue([] { return f_sarol->executor.state.currentLine == 1; },
                                [&] {
                                    axes.busy = true;
                                    QTest::mouseClick(f_sarol->btn_pause, Qt::LeftButton);
                                });
    // Once paused, the axis goes idle and 200 ms pass to show a pause holds the current line; then
    // Start resumes and Stop ends the run.
    const auto check = WhenTrue([] { return f_sarol->executor.state.paused; },
                                [&] {
                                    lineWhenPaused = f_sarol->executor.state.currentLine;
                                    paused = enabledButtons();
                                    axes.busy = false;
                                    QTest::qWait(200);
                                    QCOMPARE(f_sarol->executor.state.currentLine, lineWhenPaused);
                                    QTest::mouseClick(f_sarol->btn_start, Qt::LeftButton);
                                    resumed = enabledButtons();
                                    QTest::mouseClick(f_sarol->btn_stop, Qt::LeftButton);
                                });
    // This Start click returns only after the run has ended, so everything below reads the final
    // state.
    QTest::mouseClick(f_sarol->btn_start, Qt::LeftButton);
    stopped = enabledButtons();
    QCOMPARE(lineWhenPaused, 1);
    QCOMPARE(paused, QString("-S----X"));
    // Right after resuming the buttons still show the paused pattern; they change at the run's
    // next step.
    QCOMPARE(resumed, QString("-S----X")); // buttons follow at the next step of the run
    QCOMPARE(stopped, QString("C--T---"));
    QCOMPARE(f_sarol->executor.state.currentLine, f_sarol->executor.lastLine());
    QCOMPARE(axes.count("3 nm"), 0);
    QCOMPARE(axes.count("\x03"), 1);
}

void TestSarolWindow::stepButtonsWhenIdle() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("s.sc2", "1 nm\n2 nm\n3 nm\n"));
    // After loading, Close, Start, Next and Bottom are enabled; Pause, Top and Stop are not.
    QCOMPARE(enabledButtons(), QString("CS--NB-"));
    f_sarol->btn_bottomClick();
    // Bottom selects row 3, the ready marker after the three commands (rows 0 to 2), leaving only
    // Close and Top.
    QCOMPARE(f_sarol->selectedLine(), 3);
    QCOMPARE(enabledButtons(), QString("C--T---"));
    f_sarol->btn_prevClick();
    QCOMPARE(f_sarol->selectedLine(), 2);
    f_sarol->btn_topClick();
    QCOMPARE(f_sarol->selectedLine(), 0);
    f_sarol->btn_nextClick();
    f_sarol->btn_nextClick();
    // Top then two Next clicks move the current line from 0 to 2.
    QCOMPARE(f_sarol->executor.state.currentLine, 2);
    // A click moves the current line while idle; Start runs from there once.
    f_sarol->lbx_cmds->setCurrentIndex(f_sarol->cmdsModel->index(1));
    QCOMPARE(f_sarol->executor.state.currentLine, 1);
    f_sarol->btn_startClick();
    QCOMPARE(axes.count("1 nm"), 0);
    QCOMPARE(axes.count("2 nm"), 1);
    QCOMPARE(axes.count("3 nm"), 1);
    QCOMPARE(enabledButtons(), QString("C--T---"));
}

void TestSarolWindow::nextEndsRandomMove() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("r.sc2", "1 nrandmove\n2 np\n"));
    QString waiting;
    // While a random move waits, the test pauses 100 ms so the buttons settle, records them, then
    // clicks Next.
    const auto next = WhenTrue([] { return f_sarol->executor.state.randomWait; },
                               [&] {
                                   QTest::qWait(100);
                                   waiting = enabledButtons();
                                   QTest::mouseClick(f_sarol->btn_next, Qt::LeftButton);
                               });
    f_sarol->btn_startClick();
    // During the random wait only Next and Stop are usable; Next sends one stop byte and the run
    // goes on to "2 np".
    QCOMPARE(waiting, QString("----N-X"));
    QCOMPARE(axes.count("\x03"), 1);
    QCOMPARE(axes.count("2 np"), 1);
    QVERIFY(!f_sarol->executor.state.running);
}

void TestSarolWindow::escapeStopsAndCloseBoxEndsRun_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Escape") << false;
    QTest::newRow("close box") << true;
}

// Escape stops the list and leaves the window open; the close box ends the run
// as Close does and the window goes.
void TestSarolWindow::escapeStopsAndCloseBoxEndsRun() {
    QFETCH(bool, closeBox);
    SarolFixture f;
    ScriptedAxes axes;
    axes.busy = true;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("e.sc2", "1 nm\n2 nm\n"));
    // Triggered once "1 nm" has been sent: the axis goes idle and the run is ended by the close
    // box or Escape, depending on the row.
    const auto act = WhenTrue([&] { return axes.count("1 nm") == 1; },
                              [&] {
                                  axes.busy = false;
                                  if (closeBox)
                                      f_sarol->close();
                                  else
                                      QTest::keyClick(f_sarol, Qt::Key_Escape);
                              });
    f_sarol->btn_startClick();
    QVERIFY(!f_sarol->executor.state.running);
    QVERIFY(f_sarol->executor.state.stopRequested);
    QCOMPARE(axes.count("2 nm"), 0);
    QCOMPARE(f_sarol->isVisible(), !closeBox);
    QVERIFY(axes.count("\x03") >= 1);
    QCOMPARE(f_sarol->Timer1->isActive(), !closeBox);
}

// The delay dialog would hold the run with the controller gone: it closes,
// the run ends, and the window stays usable.
void TestSarolWindow::lostLinkClosesDelayAndEndsRun() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    // "delay 60" would hold the run for a minute, far beyond RunTimeoutMs, unless losing the link
    // ends it.
    f_sarol->OpenList(f.list("l.sc2", "delay 60\n1 nm\n"));
    // As soon as the delay dialog appears, every following answer carries the hang-up flag, so the
    // peer leaves.
    const auto leave = WhenTrue([] { return f_delay->isVisible(); }, [&] { axes.hangUp = true; });
    QElapsedTimer clock;
    clock.start();
    f_sarol->btn_startClick();
    // The run must end well before the 60-second delay would have.
    QVERIFY(clock.elapsed() < RunTimeoutMs);
    QVERIFY(!f_delay->isVisible());
    // The history's last line reports the lost connection, Close stays usable and the line after
    // the delay is never sent.
    QCOMPARE(f_sarol->history().lines().last(), ConnectionLostLine);
    QVERIFY(f_sarol->btn_close->isEnabled());
    QCOMPARE(axes.count("1 nm"), 0);
}

void TestSarolWindow::noAxisPresentNeverAsks() {
    SarolFixture f;
    ScriptedAxes axes;
    // No axis is present, so the window must not query the bus at all.
    TestLink().AxisPresent.fill(false);
    TestLink().AxisCount = 0;
    QVERIFY(SarolFixture::showWindow());
    // 100 ms gives the polling timer time to fire; the peer must still have received nothing.
    QTest::qWait(100);
    QCOMPARE(PaintedColour(f_sarol->lb_move), Colour::Grey);
    QCOMPARE(axes.peer.received(), QByteArray());
    // With no axis the selector is fixed at 1 to 1 and disabled.
    QCOMPARE(f_sarol->spe_axis->minimum(), 1);
    QCOMPARE(f_sarol->spe_axis->maximum(), 1);
    QVERIFY(!f_sarol->spe_axis->isEnabled());
    // The command list holds only the ready marker, and Start stays disabled.
    QCOMPARE(listLines(), QStringList{"<<< ready >>>"});
    QVERIFY(!f_sarol->btn_start->isEnabled());
}

void TestSarolWindow::editWholeListAndOneLine() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    // Set directly so the title check after editing proves the editor keeps the current file name.
    ListShared.FileName = "/lists/old.sc2";
    {
        const auto edit = WhenModalShows([] {
            // The edited text mixes upper case, a blank line, leading spaces and a decimal comma;
            // the result is lowercased, trimmed, blank-free and uses a dot, and "# cycles 4" sets
            // the loop count to 4.
            f_editsc2->mm_cmds->setPlainText("1 NM\n\n  # cycles 4\n12,5 2 NR\n");
            f_editsc2->btn_ok->click();
        });
        f_sarol->btn_editClick();
    }
    QCOMPARE(listLines(), (QStringList{"1 nm", "# cycles 4", "12.5 2 nr", "<<< ready >>>"}));
    QCOMPARE(f_sarol->ed_loop->text(), QString("4"));
    QCOMPARE(f_sarol->windowTitle(), QString("Sarol2-Execute /lists/old.sc2"));
    {
        // Cancel leaves the three list lines plus the ready marker unchanged.
        const auto cancel = WhenModalShows([] { f_editsc2->btn_cancel->click(); });
        f_sarol->btn_editClick();
    }
    QCOMPARE(listLines().size(), 4);

    // Row 1 is the cycles line; double-clicking opens the one-line editor with that text.
    f_sarol->lbx_cmds->setCurrentIndex(f_sarol->cmdsModel->index(1));
    QString shown;
    {
        const auto edit = WhenModalShows([&] {
            shown = f_editline->ed_cmd->text();
            f_editline->ed_cmd->setText("# cycles 9");
            f_editline->btn_ok->click();
        });
        f_sarol->lbx_cmdsDblClick();
    }
    QCOMPARE(shown, QString("# cycles 4"));
    QCOMPARE(listLines()[1], QString("# cycles 9"));
    // Changing the cycles line in place updates the loop field too.
    QCOMPARE(f_sarol->ed_loop->text(), QString("9"));

    // The loop-count edit takes any integer and keeps the old one otherwise.
    f_sarol->ed_loop->setText("x");
    // Text that is not an integer restores the previous count, 9.
    f_sarol->ed_loopEditingDone();
    QCOMPARE(f_sarol->ed_loop->text(), QString("9"));
    f_sarol->ed_loop->setText("-2");
    // A negative integer is accepted by the field and shown as "Loop 1 of -2"; refusal happens
    // only at Start.
    f_sarol->ed_loopEditingDone();
    QCOMPARE(f_sarol->lb_loopcnt->text(), QString("Loop 1 of -2"));
}

// A list without a "# cycles" line keeps the count before it, and both the field
// and the label show it at once; the editor's "# Cycles" counts in any letter case.
void TestSarolWindow::loopCountShownOnLoadAndRefusedBelowOne() {
    SarolFixture f;
    ScriptedAxes axes;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("three.sc2", "# cycles 3\n1 nm\n"));
    QCOMPARE(f_sarol->lb_loopcnt->text(), QString("Loop 1 of 3"));
    // A list without a cycles line keeps the count of the list loaded before it, 3, in both field
    // and label.
    f_sarol->OpenList(f.list("plain.sc2", "2 nm\n"));
    QCOMPARE(f_sarol->ed_loop->text(), QString("3"));
    QCOMPARE(f_sarol->lb_loopcnt->text(), QString("Loop 1 of 3"));
    {
        const auto edit = WhenModalShows([] {
            // The capital C still counts as a cycles line.
            f_editsc2->mm_cmds->setPlainText("# Cycles 4\n1 nm\n");
            f_editsc2->btn_ok->click();
        });
        f_sarol->btn_editClick();
    }
    QCOMPARE(f_sarol->ed_loop->text(), QString("4"));
    QCOMPARE(f_sarol->lb_loopcnt->text(), QString("Loop 1 of 4"));

    // Zero is accepted by the field; Start then refuses, adds NoPassLine(0) to the history, sends
    // nothing and keeps Start enabled.
    f_sarol->ed_loop->setText("0");
    f_sarol->ed_loopEditingDone();
    f_sarol->btn_startClick();
    QVERIFY(!f_sarol->executor.state.running);
    QCOMPARE(f_sarol->history().lines().last(), NoPassLine(0));
    // NoPassLine's wording, checked through the value -2.
    QCOMPARE(NoPassLine(-2),
             QString("Not started: a loop count of -2 runs no pass; enter 1 or more under Redo"));
    QCOMPARE(axes.count("1 nm"), 0);
    QVERIFY(f_sarol->btn_start->isEnabled());
}

void TestSarolWindow::positionLabelFollowsTheAxisAtEveryOpening() {
    SarolFixture f;
    ScriptedAxes axes;
    TestLink().AxisPresent.fill(false);
    TestLink().AxisCount = 0;
    QVERIFY(SarolFixture::showWindow());
    // Position visibility is recomputed at every opening: hidden with no axis, shown once axis 1
    // is present, hidden again when it is gone.
    QVERIFY(!f_sarol->lb_pos->isVisibleTo(f_sarol));
    f_sarol->close();
    TestLink().AxisPresent[1] = true;
    TestLink().AxisCount = 1;
    QVERIFY(SarolFixture::showWindow());
    QVERIFY(f_sarol->lb_pos->isVisibleTo(f_sarol));
    QVERIFY(f_sarol->lb_unit->isVisibleTo(f_sarol));
    f_sarol->close();
    TestLink().AxisPresent[1] = false;
    TestLink().AxisCount = 0;
    QVERIFY(SarolFixture::showWindow());
    QVERIFY(!f_sarol->lb_pos->isVisibleTo(f_sarol));
}

void TestSarolWindow::historyPopup() {
    SarolFixture f;
    QVERIFY(SarolFixture::showWindow());
    // 101 entries with decimal commas go into a history capped at 100.
    for (int i = 1; i <= 101; ++i)
        f_sarol->AddListHistory(QString("%1,5 1 nm").arg(i));
    QCOMPARE(f_sarol->lbx_hist->count(), 100);
    // The oldest entry was dropped, so row 0 is entry 2, with its comma turned into a dot.
    QCOMPARE(f_sarol->lbx_hist->item(0)->text(), QString("2.5 1 nm"));

    const QString target = f.windows.path("sarol2/hist.sc2");
    {
        const auto save = WhenModalShows([] {
            // Fills Qt's own file dialog through its "fileNameEdit" child and ends it with
            // done(Accepted), since the dialog blocks MenuItem2Click until it closes.
            auto *name = f_sarol->SaveDialog1->findChild<QLineEdit *>("fileNameEdit");
            name->setText("hist.sc2");
            QMetaObject::invokeMethod(f_sarol->SaveDialog1, "done", Q_ARG(int, QDialog::Accepted));
        });
        f_sarol->MenuItem2Click();
    }
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // One newline per saved history entry: 100.
    QCOMPARE(saved.readAll().count('\n'), 100);
    // MenuItem1 empties the history list.
    f_sarol->MenuItem1Click();
    QCOMPARE(f_sarol->lbx_hist->count(), 0);
}

// A list file is outside input: bytes of any value, a line of megabytes and a
// million lines load, and a file that is gone changes nothing.
void TestSarolWindow::hugeBinaryListLoads() {
    SarolFixture f;
    QVERIFY(SarolFixture::showWindow());
    // The length is given explicitly because the bytes hold a NUL, which would otherwise end the
    // literal early.
    QByteArray content("# cycles 2\n\x00\x01\xff 1 NM\r\n", 21);
    // One line of 2 MiB of 'x', plus a million short lines.
    content += QByteArray(2 * 1024 * 1024, 'x') + '\n';
    content += QByteArray("1 np\n").repeated(1000000);
    const QString path = f.list("huge.sc2", content);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f_sarol->OpenList(path));
    qInfo() << "a million-line list opened in" << clock.elapsed() << "ms";
    // 1000004 rows: the cycles line, the binary line, the long line, a million "1 np" lines and
    // the ready marker.
    QCOMPARE(listLines().size(), 1000004);
    // The test expects the leading bytes shown as one replacement character and the rest
    // lowercased, with the CR removed.
    QCOMPARE(listLines()[1], QChar(QChar::ReplacementCharacter) + QString(" 1 nm"));
    QCOMPARE(f_sarol->ed_loop->text(), QString("2"));
    // The one line over 4096 characters is cut, and the history says so.
    QCOMPARE(f_sarol->history().lines().last(),
             QString("1 lines longer than 4096 characters were cut"));

    // Opening a missing file returns false and keeps the loaded list and the title.
    QVERIFY(!f_sarol->OpenList(f.windows.path("sarol2/gone.sc2")));
    QCOMPARE(listLines().size(), 1000004);
    QCOMPARE(f_sarol->windowTitle(), "Sarol2-Execute " + path);
}

void TestSarolWindow::axisSelector() {
    SarolFixture f;
    ScriptedAxes axes;
    TestLink().AxisPresent.fill(false);
    // Present axes 2 and 5 with last axis 6: the selector spans the first to the last present
    // axis, 2 to 5, and starts at 2.
    TestLink().AxisPresent[2] = TestLink().AxisPresent[5] = true;
    TestLink().LastAxis = 6;
    Units.UnitName[5] = "deg";
    QVERIFY(SarolFixture::showWindow());
    QCOMPARE(f_sarol->spe_axis->minimum(), 2);
    QCOMPARE(f_sarol->spe_axis->maximum(), 5);
    QCOMPARE(f_sarol->spe_axis->value(), 2);
    // The position comes from the peer's 12.5 answer, formatted with sign and padding.
    QTRY_COMPARE(f_sarol->lb_pos->text(), QString("+0012.500000"));

    // Axis 3 is not present, so choosing it hides the position; axis 5 shows it with that axis's
    // unit, "deg".
    f_sarol->spe_axis->findChild<QLineEdit *>()->setText("3");
    QTest::keyClick(f_sarol->spe_axis, Qt::Key_Return);
    QCOMPARE(f_sarol->spe_axis->value(), 3);
    QVERIFY(!f_sarol->lb_pos->isVisibleTo(f_sarol));
    f_sarol->spe_axis->findChild<QLineEdit *>()->setText("5");
    QTest::keyClick(f_sarol->spe_axis, Qt::Key_Return);
    QVERIFY(f_sarol->lb_pos->isVisibleTo(f_sarol));
    QCOMPARE(f_sarol->lb_unit->text(), QString("deg"));
}

// Assistive tools read what the buttons do and the lines of both lists.
void TestSarolWindow::assistiveNames() {
    SarolFixture f;
    QVERIFY(SarolFixture::showWindow());
    f_sarol->OpenList(f.list("a.sc2", "1 nm\n"));
    f_sarol->AddListHistory("1 nm");
    // Accessible names follow the button order below; Close is not checked.
    const QStringList names{"Start", "Pause", "Top", "Previous", "Next", "Bottom", "Stop"};
    QPushButton *buttons[] = {f_sarol->btn_start, f_sarol->btn_pause, f_sarol->btn_top,
                              f_sarol->btn_prev,  f_sarol->btn_next,  f_sarol->btn_bottom,
                              f_sarol->btn_stop};
    for (int i = 0; i < names.size(); ++i) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(buttons[i]);
        QCOMPARE(button->text(QAccessible::Name), names[i]);
    }
    // Row 0 of both the command list and the history list reads "1 nm" to assistive tools.
    for (QWidget *list :
         {static_cast<QWidget *>(f_sarol->lbx_cmds), static_cast<QWidget *>(f_sarol->lbx_hist)}) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view->childCount() > 0);
        QCOMPARE(view->child(0)->text(QAccessible::Name), QString("1 nm"));
    }
}

void TestSarolWindow::delayDialogCountsDown() {
    SarolFixture f;
    // With a counter of 3 the first text says "seconds"; each Timer1Timer tick lowers the count,
    // and later texts say "Seconds".
    ListShared.DelayCounter = 3;
    f_delay->show();
    QCOMPARE(f_delay->lbl_time->text(), QString("Wait for 3 seconds"));
    QVERIFY(f_delay->Timer1->isActive());
    QCOMPARE(f_delay->Timer1->interval(), 1000);
    f_delay->Timer1Timer();
    QCOMPARE(f_delay->lbl_time->text(), QString("Wait for 2 Seconds"));
    f_delay->Timer1Timer();
    QCOMPARE(f_delay->lbl_time->text(), QString("Wait for 1 Seconds"));
    QVERIFY(f_delay->isVisible());
    // The third tick reaches zero, closes the dialog, stops its timer and leaves the stop flag
    // clear.
    f_delay->Timer1Timer();
    QVERIFY(!f_delay->isVisible());
    QVERIFY(!f_delay->Timer1->isActive());
    QVERIFY(!ListShared.DialogStop);
    QCOMPARE(PaintedColour(f_delay->btn_skip), Colour::Teal);

    // With nothing left to count and the stop flag set, exec returns Accepted without any input
    // and clears the flag.
    ListShared.DelayCounter = 0;
    ListShared.DialogStop = true;
    QCOMPARE(f_delay->exec(), int(QDialog::Accepted));
    QVERIFY(!ListShared.DialogStop);
}

// One row per dialog and way of answering; only Skip on the delay and Ok on the pause let the list
// go on.
void TestSarolWindow::delayAndPauseAnswers_data() {
    QTest::addColumn<bool>("delay");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stops");
    QTest::newRow("delay Skip") << true << "btn_skip" << false;
    QTest::newRow("delay Stop") << true << "btn_stop" << true;
    QTest::newRow("delay Escape") << true << "escape" << true;
    QTest::newRow("delay close box") << true << "close" << true;
    QTest::newRow("pause Ok") << false << "btn_ok" << false;
    QTest::newRow("pause Cancel") << false << "btn_cancel" << true;
    QTest::newRow("pause Escape") << false << "escape" << true;
    QTest::newRow("pause close box") << false << "close" << true;
}

void TestSarolWindow::delayAndPauseAnswers() {
    QFETCH(bool, delay);
    QFETCH(QString, how);
    QFETCH(bool, stops);
    SarolFixture f;
    QDialog *dialog = delay ? static_cast<QDialog *>(f_delay) : static_cast<QDialog *>(f_pause);
    // 30 seconds keeps the countdown from ending the delay before the answer is given.
    ListShared.DelayCounter = 30;
    // The flag starts opposite to the expected result, so the final check proves the dialog itself
    // wrote it.
    ListShared.DialogStop = !stops;
    bool hintShown = false;
    const auto answer = WhenModalShows([dialog, how, &hintShown] {
        // The pause says what its buttons do, whole.
        const QLabel *hint = f_pause.ifMade() ? f_pause->lb_hnt : nullptr;
        hintShown = hint && hint->isVisible() &&
                    hint->text() == "OK goes on, Cancel stops the list" &&
                    hint->width() >= hint->sizeHint().width();
        if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == "close")
            dialog->close();
        else
            dialog->findChild<QPushButton *>(how)->click();
    });
    dialog->exec();
    QCOMPARE(ListShared.DialogStop, stops);
    // After any answer to either dialog the delay timer must be stopped.
    QVERIFY(!f_delay->Timer1->isActive());
    QCOMPARE(hintShown, !delay);
}

void TestSarolWindow::listEditorSaves() {
    SarolFixture f;
    // A directory with a dot in its name, so only the file's own extension may be dropped from the
    // proposed name "test".
    ListShared.FileName = "/home/u/a.b/test.sc2";
    f_editsc2->setLines({"1 NM", "# as typed"});
    auto saveAs = [](const QString &typed, QString *proposed) {
        const auto save = WhenModalShows([typed, proposed] {
            auto *name = f_editsc2->SaveDialog1->findChild<QLineEdit *>("fileNameEdit");
            *proposed = name->text();
            name->setText(typed);
            QMetaObject::invokeMethod(f_editsc2->SaveDialog1, "done",
                                      Q_ARG(int, QDialog::Accepted));
        });
        f_editsc2->btn_saveClick();
    };
    QString proposed;
    // A typed name whose extension is not .sc2 gets .sc2 appended, is written under sarol2/ and
    // becomes the current file name.
    saveAs("test.txt", &proposed);
    QCOMPARE(proposed, QString("test"));
    const QString written = f.windows.path("sarol2/test.txt.sc2");
    QCOMPARE(ListShared.FileName, written);
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are saved as typed, not lowercased, each ending with a newline.
    QCOMPARE(file.readAll(), QByteArray("1 NM\n# as typed\n"));

    // "TEST.SC2" is kept as typed, so the .sc2 extension is recognised in any letter case; the
    // proposal is "test" again.
    saveAs("TEST.SC2", &proposed);
    QCOMPARE(proposed, QString("test"));
    QCOMPARE(ListShared.FileName, f.windows.path("sarol2/TEST.SC2"));
    QVERIFY(QFile::exists(f.windows.path("sarol2/TEST.SC2")));
}

void TestSarolWindow::helpWindowShowsTree() {
    SarolFixture f;
    const QString wide =
        "Status: " + QString("every word of the status reply, one by one; ").repeated(4);
    // A line with no leading tab is a top-level entry and each tab-indented line is a child of the
    // entry above it; the long status line forms a second top-level entry.
    f.windows.writeFile("controller/custom/sc2-help.txt",
                        "Motion\n\tnm\n\tnr\n" + wide.toUtf8() + "\n");
    TestLink().ControllerDir = "custom";
    f_main->mi_sc2helpClick();
    QVERIFY(f_sc2help->isVisible());
    QTreeWidgetItem *root = f_sc2help->trv_help->invisibleRootItem();
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(root->child(0)->text(0), QString("Motion"));
    QCOMPARE(root->child(0)->childCount(), 2);
    QCOMPARE(root->child(0)->child(1)->text(0), QString("nr"));
    // Each entry's tooltip holds its whole text.
    QCOMPARE(root->child(0)->child(1)->toolTip(0), QString("nr"));
    QCOMPARE(root->child(1)->text(0), wide);
    QCOMPARE(f_sc2help->trv_help->currentItem(), root->child(0));
    // A line wider than the window is not cut: it scrolls, and its tooltip holds it whole.
    QCOMPARE(root->child(1)->toolTip(0), wide);
    // The column grows wider than the long line's text, so the tree scrolls instead of eliding it.
    QTRY_VERIFY(f_sc2help->trv_help->columnWidth(0) >
                f_sc2help->trv_help->fontMetrics().horizontalAdvance(wide));
    QVERIFY(f_sc2help->trv_help->horizontalScrollBar()->maximum() > 0);
    f_sc2help->close();

    // With no help file in that directory the tree stays empty and the operator gets exactly one
    // message.
    TestLink().ControllerDir = "missing";
    f_main->mi_sc2helpClick();
    QCOMPARE(f_sc2help->trv_help->topLevelItemCount(), 0);
    QCOMPARE(f.said.messages.size(), 1);
    f_sc2help->close();
}

// Cancel, Escape and the close box drop typed changes only when the operator
// says so; text as it was filled in, or as saved, closes without a question.
void TestSarolWindow::listEditorAsksBeforeDroppingChanges() {
    SarolFixture f;
    // Text left as it was filled in closes on Cancel without a question.
    f_editsc2->setLines({"1 nm"});
    f_editsc2->show();
    f_editsc2->btn_cancel->click();
    QVERIFY(!f_editsc2->isVisible());
    QVERIFY(f.said.messages.isEmpty());

    f_editsc2->setLines({"1 nm"});
    f_editsc2->show();
    // Typing changes the text, so Cancel asks a question and the editor stays open.
    QTest::keyClicks(f_editsc2->mm_cmds, "2 nm");
    f_editsc2->btn_cancel->click();
    QVERIFY(f_editsc2->isVisible());
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages.last().caption, QString("Question"));
    // With Yes as the reply, Escape asks again and, answered, closes the editor: two questions in
    // all.
    f.said.answerYes = true;
    QTest::keyClick(f_editsc2, Qt::Key_Escape);
    QVERIFY(!f_editsc2->isVisible());
    QCOMPARE(f.said.messages.size(), 2);
}

// A plain QApplication, as these tests have always run: without the fixed 96 dpi
// that Qt's test main sets.
TARVEX_TEST_RUNNER(TestSarolWindow, QApplication app(argc, argv);)
#include "tst_sarolwindow.moc"
