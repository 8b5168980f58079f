/*
 * Drives the user tableau window f_usrbtn through its buttons, polling, lamps, editing and file
 * dialogs. TableauFixture builds fresh windows and an empty UserTableau for each test. The tableau
 * then talks either to the simulator over TCP, for real movements, or to a ScriptedBus whose fixed
 * replies make timings and lamps predictable. Tests mostly set UserTableau.Buttons, show the
 * window, and wait with QTRY_ macros for the status steps of its Timer1 to update the lamps, the
 * position and the set of enabled buttons. Modal dialogs are answered by callbacks set up with
 * WhenModalShows before the call that opens them.
 */
#include "common/colours.h"
#include "common/shared.h"
#include "diag/u_speedmode.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "poll/statelamp.h"
#include "simprocess.h"
#include "tableau/u_editbutton.h"
#include "tableau/u_usrbtn.h"
#include "tableau/ubtfile.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/unitstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <atomic>

namespace {
// Long enough for the simulator to finish a move; waits for rest use it instead of the QTRY
// default timeout.
constexpr int MoveTimeoutMs = 15000;

// Colours are compared through what the label paints.
bool shows(const QWidget *label, const QColor &colour) {
    return PaintedColour(label) == colour;
}

ButtonDef button(const QString &command, const QString &caption, int axis) {
    ButtonDef b;
    b.command = command;
    b.caption1 = caption;
    b.axis = axis;
    b.visible = true;
    return b;
}

// Lists the enabled button numbers in ascending order, so tests can compare the result with
// literal lists.
QList<int> enabledButtons() {
    QList<int> enabled;
    for (int number = 1; number <= TableauButtonCount; ++number) {
        if (f_usrbtn->usrbtn[number]->isEnabled())
            enabled << number;
    }
    return enabled;
}

// A fresh set of windows with empty tableau definitions, working in a temporary
// directory that stands for the program's start directory.
struct TableauFixture {
    MessageRecorder said;
    WindowsFixture windows;
    TableauFixture() {
        // The body runs after both members are built, so BaseDir takes the current directory as
        // the windows fixture leaves it, and usertableau is created there for the save and load
        // dialogs.
        BaseDir = QDir::currentPath();
        QDir().mkdir("usertableau");
        // UserTableau is global and outlives the windows, so it is cleared here and again in the
        // destructor; otherwise a Loaded flag or leftover buttons would leak into the next test.
        UserTableau = TUserTableau{};
        ResetUnits();
    }
    ~TableauFixture() {
        f_usrbtn->close();
        UserTableau = TUserTableau{};
    }
    // Connects the main window to the simulator's demo bus (axes 1 to 3); its own
    // polling is stopped, as the launcher would, so that only the tableau polls,
    // and at a quick pace.
    void connectToSimulator(const SimProcess &sim) {
        windows.installControllerData();
        f_main->show();
        sim.useTcp();
        // LastController 3 limits the connection to three axes, which the launcher test sees as
        // the axis box range 1..3.
        TestLink().LastController = 3;
        f_main->mi_connectClick();
        f_main->Timer1->stop();
        TestLink().PollInterval = 20;
    }
};

// Controllers at rest on axes 1..count that answer every question of the
// tableau at a quick pace; replies can be changed or silenced while the test runs.
struct ScriptedBus {
    // The answering flag is atomic, so the test can silence or wake the bus while the peer runs
    // the script.
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    std::atomic<bool> answering = true;

    // The default switches 0 0 give lime on both e lamps, by the same rule as the switchReplies
    // rows.
    explicit ScriptedBus(int count, const QByteArray &switches = "0 0") {
        answerSwitchesWith(switches);
        // As a scan leaves the link: the link proves with an identify where a
        // missing reply leaves it.
        for (int axis = 1; axis <= count; ++axis) {
            TestLink().AxisPresent[axis] = true;
            TestLink().IdentifyReply[axis] = "Tarvex2 2.14";
        }
        // Only the link's state is set here and no scan runs, so the axis count and range must
        // match the axes the bus answers for.
        TestLink().AxisCount = count;
        TestLink().LowestAxis = TestLink().CurrentAxis = 1;
        TestLink().HighestAxis = TestLink().LastAxis = count;
        TestLink().PollInterval = 20;
    }
    void answerSwitchesWith(const QByteArray &switches) {
        // Each query is told apart by its last word. Any other line, and every line while
        // answering is false, gets an empty answer, which the tableau meets as a silent
        // controller. A later call replaces the whole script along with the captured switches.
        peer.setScript([this, switches](const QByteArray &line) {
            if (!answering)
                return ScriptedPeer::Answer{};
            if (line.endsWith(" nst"))
                return ScriptedPeer::Answer{"32\r\n"};
            if (line.endsWith(" getswst"))
                return ScriptedPeer::Answer{switches + "\r\n"};
            // The np reply is what the position label shows, formatted as +0001.250000.
            if (line.endsWith(" np"))
                return ScriptedPeer::Answer{"1.250000\r\n"};
            if (line.endsWith(" nidentify"))
                return ScriptedPeer::Answer{"Tarvex2 2.14\r\n"};
            return ScriptedPeer::Answer{};
        });
    }
};
} // namespace

class TestUsrbtn : public QObject {
    Q_OBJECT
private slots:
    void launcherHandsPollingOverAndBack();
    void buttonMovesTheSimulatorAndWaitsForRest();
    void stopAllEnablesAtOnce();
    void editedTableauWaitsForRestToo();
    void buttonSendsItsLineAsWritten();
    void buttonsFollowCaptionsAndEditMode();
    void switchReplies_data();
    void switchReplies();
    void silentControllerSlowsTheCycleAndRecovers();
    void saveAndLoadThroughTheDialogs();
    void badFileLoadsWhatItCan();
    void hintsFollowTheCheckBox();
    void shippedExampleDrivesTheDemoBus();
    void editedTableauAsksToSaveBeforeClosing();
};

void TestUsrbtn::launcherHandsPollingOverAndBack() {
    TableauFixture f;
    SimProcess sim;
    f.connectToSimulator(sim);
    f_main->Timer1->start();
    f_main->btn_speedmodeClick();
    QVERIFY(f_speedmode->isVisible());
    bool mainPolledMeanwhile = true;
    bool jogOpenMeanwhile = true;
    bool tableauPolled = false;
    QString axisRange;
    // The callback runs once the modal tableau shows, so it records the state while the launcher
    // is still inside btn_utb's click, and then closes the tableau so that the click returns.
    const auto closing = WhenModalShows([&] {
        mainPolledMeanwhile = f_main->Timer1->isActive();
        jogOpenMeanwhile = f_speedmode->isVisible();
        tableauPolled = f_usrbtn->Timer1->isActive();
        axisRange = QString("%1..%2 %3")
                        .arg(f_usrbtn->spe_axis->minimum())
                        .arg(f_usrbtn->spe_axis->maximum())
                        .arg(f_usrbtn->spe_axis->isEnabled() ? "enabled" : "disabled");
        f_usrbtn->btn_close->click();
    });
    QVERIFY(f_main->btn_utb->isEnabled());
    f_main->btn_utb->click();
    // While the tableau was open, the main window did not poll and the jog window was closed;
    // after the close, the tableau's timer stops and the main window's timer runs again.
    QVERIFY(!mainPolledMeanwhile);
    QVERIFY(!jogOpenMeanwhile);
    QVERIFY(tableauPolled);
    QCOMPARE(axisRange, QString("1..3 enabled"));
    QVERIFY(!f_usrbtn->isVisible());
    QVERIFY(!f_usrbtn->Timer1->isActive());
    QVERIFY(f_main->Timer1->isActive());
}

void TestUsrbtn::buttonMovesTheSimulatorAndWaitsForRest() {
    TableauFixture f;
    SimProcess sim;
    f.connectToSimulator(sim);
    // 5,5 uses a comma as decimal mark; the position label later reads +0005.500000, so the value
    // reached the simulator as 5.5.
    UserTableau.Buttons[2] = button("5,5 2 nm", "Move", 2);
    UserTableau.Buttons[4] = button("1 ncal", "Cal", 1);
    UserTableau.Loaded = true;
    f_usrbtn->show();
    QCOMPARE(f_usrbtn->spe_axis->value(), 1);
    QTRY_COMPARE(enabledButtons(), (QList<int>{2, 4}));

    // A click sets the axis box to the button's axis and disables every button at once, before any
    // status reply. The buttons stay disabled while the motion lamp is red and come back only once
    // it turns lime.
    QTest::mouseClick(f_usrbtn->usrbtn[2], Qt::LeftButton);
    QCOMPARE(f_usrbtn->spe_axis->value(), 2);
    QCOMPARE(enabledButtons(), QList<int>{});
    QTRY_VERIFY(shows(f_usrbtn->lb_move, Colour::Red));
    QCOMPARE(f_usrbtn->lb_move->accessibleName(), LampWords(LampKind::Motion, Lamp::Red));
    QVERIFY(enabledButtons().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(shows(f_usrbtn->lb_move, Colour::Lime), MoveTimeoutMs);
    QCOMPARE(enabledButtons(), (QList<int>{2, 4}));
    QTRY_COMPARE(f_usrbtn->lb_pos->text(), QString("+0005.500000"));
    QVERIFY(shows(f_usrbtn->lb_e1, Colour::Lime) && shows(f_usrbtn->lb_e2, Colour::Lime));
    QVERIFY(f.said.messages.isEmpty());
}

void TestUsrbtn::stopAllEnablesAtOnce() {
    TableauFixture f;
    SimProcess sim;
    f.connectToSimulator(sim);
    // A long move, so that the stop arrives while the axis is still travelling.
    UserTableau.Buttons[3] = button("-40 3 nm", "Far", 3);
    UserTableau.Loaded = true;
    f_usrbtn->show();
    QTRY_COMPARE(enabledButtons(), QList<int>{3});
    f_usrbtn->usrbtn[3]->click();
    QTRY_VERIFY(shows(f_usrbtn->lb_move, Colour::Red));
    QVERIFY(enabledButtons().isEmpty());

    // Stop re-enables the buttons immediately, without waiting for a status step that reports
    // rest.
    f_usrbtn->btn_stop->click();
    QCOMPARE(enabledButtons(), QList<int>{3});
    QTRY_VERIFY(shows(f_usrbtn->lb_move, Colour::Lime));
    QTRY_VERIFY(f_usrbtn->lb_pos->text().startsWith('-'));
    // The position is negative but has not reached -40, so the move was cut off; the sign is
    // removed before the number is parsed with the locale.
    QVERIFY(QLocale().toDouble(f_usrbtn->lb_pos->text().mid(1)) < 39.0);
}

// A tableau defined in the editor and never loaded from a file holds its
// buttons back while an axis moves, as a loaded one does.
void TestUsrbtn::editedTableauWaitsForRestToo() {
    TableauFixture f;
    SimProcess sim;
    f.connectToSimulator(sim);
    f_usrbtn->show();
    // In edit mode, clicking a button opens the editor for that button instead of sending its
    // command.
    f_usrbtn->chb_edit->setChecked(true);
    {
        const auto define = WhenModalShows([] {
            f_editbutton->ed_cmd->setText("-40 2 nm");
            f_editbutton->ed_btnline1->setText("Far");
            f_editbutton->cb_visible->setChecked(true);
            f_editbutton->spe_showaxis->setValue(2);
            f_editbutton->btn_ok->click();
        });
        f_usrbtn->usrbtn[6]->click();
    }
    f_usrbtn->chb_edit->setChecked(false);
    // A definition made in the editor does not mark the tableau as loaded, yet the steps below
    // show that buttons are still held back during motion.
    QVERIFY(!UserTableau.Loaded);
    QTRY_COMPARE(enabledButtons(), QList<int>{6});
    f_usrbtn->usrbtn[6]->click();
    QTRY_VERIFY(shows(f_usrbtn->lb_move, Colour::Red));
    QTest::qWait(200); // more status steps while the axis moves
    QVERIFY(enabledButtons().isEmpty());
    f_usrbtn->btn_stop->click();
    QCOMPARE(enabledButtons(), QList<int>{6});
}

// The line goes out as the operator wrote it, as a whole line: no axis or
// command word is added, and only the exchange's comma rule applies.
void TestUsrbtn::buttonSendsItsLineAsWritten() {
    TableauFixture f;
    ScriptedBus bus(2);
    QVERIFY(ConnectTo(bus.peer));
    UserTableau.Buttons[1] = button("5,5 2 nm", "Go", 2);
    f_usrbtn->show();
    // Stopping Timer1 keeps polling off the wire, so the button's line and then the stop are the
    // last things sent, which waitForTail checks.
    f_usrbtn->Timer1->stop();
    f_usrbtn->usrbtn[1]->click();
    // 5,5 arrives as 5.5, and nothing is added before or after the line.
    QVERIFY(bus.peer.waitForTail("5.5 2 nm\r\n", 2000));
    QCOMPARE(f_usrbtn->spe_axis->value(), 2);

    // Escape in the axis box sends Ctrl-C (0x03) as a line of its own and leaves the window open.
    QTest::keyClick(f_usrbtn->spe_axis, Qt::Key_Escape);
    QVERIFY(bus.peer.waitForTail("\x03\r\n", 2000));
    QVERIFY(f_usrbtn->isVisible());
}

void TestUsrbtn::buttonsFollowCaptionsAndEditMode() {
    TableauFixture f;
    ScriptedBus bus(1);
    QVERIFY(ConnectTo(bus.peer));
    UserTableau.Buttons[1] = button("1 nm", "One", 1);
    // Button 5 has only a second caption line, so its text is an empty first line joined by a
    // newline; it stays visible but is never enabled.
    ButtonDef nameless = button("1 ncal", QString(), 1);
    nameless.caption2 = "second line";
    UserTableau.Buttons[5] = nameless;
    UserTableau.Buttons[7] = button("1 nrm", "Hidden", 1);
    UserTableau.Buttons[7].visible = false;
    for (int number : {1, 5, 7})
        f_usrbtn->ApplyButton(number);
    UserTableau.Loaded = true;
    f_usrbtn->show();
    QCOMPARE(f_usrbtn->usrbtn[5]->text(), QString("\nsecond line"));
    // The interval drops to 20 ms once a status step succeeds, as
    // silentControllerSlowsTheCycleAndRecovers also shows.
    QTRY_COMPARE(f_usrbtn->Timer1->interval(), 20);
    QTest::qWait(300); // a few status steps
    // Hidden button 7 still counts as enabled, nameless button 5 is visible but disabled, and
    // undefined button 2 is hidden.
    QCOMPARE(enabledButtons(), (QList<int>{1, 7}));
    QVERIFY(f_usrbtn->usrbtn[5]->isVisible());
    QVERIFY(!f_usrbtn->usrbtn[7]->isVisible());
    QVERIFY(!f_usrbtn->usrbtn[2]->isVisible());

    // In edit mode every button can be clicked, defined or not, and stays so
    // while the status steps go on.
    f_usrbtn->chb_edit->setChecked(true);
    QTest::qWait(200);
    QCOMPARE(enabledButtons().size(), TableauButtonCount);
    QVERIFY(f_usrbtn->usrbtn[2]->isVisible());
    // Leaving edit mode restores the enabled set and hides undefined buttons again at once,
    // without waiting for a status step.
    f_usrbtn->chb_edit->setChecked(false);
    QCOMPARE(enabledButtons(), (QList<int>{1, 7}));
    QVERIFY(!f_usrbtn->usrbtn[2]->isVisible());
}

void TestUsrbtn::switchReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QColor>("e1");
    QTest::addColumn<QColor>("e2");
    // A digit 0 shows lime and a 1 shows red. A reply without the space, or with any other digit,
    // turns both lamps grey.
    QTest::newRow("0 1") << QByteArray("0 1") << Colour::Lime << Colour::Red;
    QTest::newRow("1 0") << QByteArray("1 0") << Colour::Red << Colour::Lime;
    QTest::newRow("two characters") << QByteArray("01") << Colour::Grey << Colour::Grey;
    QTest::newRow("not a switch state") << QByteArray("0 2") << Colour::Grey << Colour::Grey;
}

void TestUsrbtn::switchReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(QColor, e1);
    QFETCH(QColor, e2);
    TableauFixture f;
    ScriptedBus bus(1, reply);
    QVERIFY(ConnectTo(bus.peer));
    // Both lamps start blue, so a grey result can only come from the tableau's own poll.
    Paint(f_usrbtn->lb_e1, Colour::Blue);
    Paint(f_usrbtn->lb_e2, Colour::Blue);
    f_usrbtn->show();
    QTRY_VERIFY(shows(f_usrbtn->lb_e1, e1) && shows(f_usrbtn->lb_e2, e2));
    // The leading space in the search keeps it from matching a longer axis number such as 11.
    QVERIFY(bus.peer.received().contains(" 1 getswst\r\n"));
}

void TestUsrbtn::silentControllerSlowsTheCycleAndRecovers() {
    TableauFixture f;
    ScriptedBus bus(1);
    QVERIFY(ConnectTo(bus.peer));
    f_usrbtn->show();
    QCOMPARE(f_usrbtn->Timer1->interval(), 200); // the design interval until a step succeeds
    QTRY_COMPARE(f_usrbtn->Timer1->interval(), 20);
    QTRY_COMPARE(f_usrbtn->lb_pos->text(), QString("+0001.250000"));

    // With the replies silenced, the label shows the ########### placeholder and the interval
    // falls back to 200 ms, yet the timer keeps running.
    bus.answering = false;
    QTRY_COMPARE(f_usrbtn->lb_pos->text(), QString("###########"));
    QTRY_COMPARE(f_usrbtn->Timer1->interval(), 200);
    QVERIFY(f_usrbtn->Timer1->isActive());

    bus.answering = true;
    // Recovery can take several slow 200 ms steps, hence the longer 10-second wait.
    QTRY_COMPARE_WITH_TIMEOUT(f_usrbtn->Timer1->interval(), 20, 10000);
    QTRY_COMPARE(f_usrbtn->lb_pos->text(), QString("+0001.250000"));
    // A silent controller raises no message box.
    QVERIFY(f.said.messages.isEmpty());
}

void TestUsrbtn::saveAndLoadThroughTheDialogs() {
    TableauFixture f;
    ScriptedBus bus(1);
    QVERIFY(ConnectTo(bus.peer));
    ButtonDef two = button("1 nm", "A", 1);
    two.hint = "go";
    UserTableau.Buttons[2] = two;
    f_usrbtn->show();

    // BasePath puts the file under the program's start directory. The save dialog must offer
    // usertableau there, and the missing .ubt is added when saving.
    const QString chosen = BasePath("usertableau/mine");
    QString offered;
    const auto saving = WhenModalShows([&] {
        offered = f_usrbtn->SaveDialog1->directory().absolutePath();
        ChooseFile(f_usrbtn->SaveDialog1, chosen);
    });
    f_usrbtn->btn_saveClick();
    QCOMPARE(offered, BasePath("usertableau"));
    QVERIFY(QFile::exists(chosen + ".ubt"));

    // The buttons are wiped and applied, so the tableau shown before the load is empty and the
    // load has something to restore.
    UserTableau.Buttons = {};
    for (int number = 1; number <= TableauButtonCount; ++number)
        f_usrbtn->ApplyButton(number);
    const auto loading =
        WhenModalShows([&] { ChooseFile(f_usrbtn->OpenDialog1, chosen + ".ubt"); });
    f_usrbtn->btn_loadClick();
    QVERIFY(UserTableau.Loaded);
    QVERIFY(UserTableau.Buttons[2] == two);
    QToolButton *shown = f_usrbtn->usrbtn[2];
    QCOMPARE(shown->text(), QString("A"));
    QCOMPARE(shown->toolTip(), QString("go"));
    QVERIFY(shown->isVisible());
    // After a load the save button is disabled, and only the one defined button becomes enabled.
    QVERIFY(!f_usrbtn->btn_save->isEnabled());
    QTRY_COMPARE(enabledButtons(), QList<int>{2});
    for (int number : {1, 3, 4, 5, 6, 7, 8, 9})
        QVERIFY(!f_usrbtn->usrbtn[number]->isVisible());
    QVERIFY(f.said.messages.isEmpty());
}

// A bad file keeps the buttons read before the fault and does not count as a
// loaded tableau.
void TestUsrbtn::badFileLoadsWhatItCan() {
    TableauFixture f;
    TableauButtons buttons{};
    buttons[1] = button("1 nm", "First", 1);
    QStringList lines = TableauLines(buttons);
    // With 11-line blocks this is index 19: button 2's START at 11 plus the visible field at
    // offset 8.
    lines[2 * TableauBlockLines - 3] = "   perhaps"; // button 2's visible line
    f.windows.writeFile("usertableau/bad.ubt", (lines.join('\n') + '\n').toUtf8());
    f_usrbtn->show();
    const auto loading =
        WhenModalShows([&] { ChooseFile(f_usrbtn->OpenDialog1, BasePath("usertableau/bad.ubt")); });
    f_usrbtn->btn_loadClick();
    QCOMPARE(f_usrbtn->usrbtn[1]->text(), QString("First"));
    // Loaded stays false and a single Error: message quotes the bad value, while button 1, which
    // was read before the fault, is shown.
    QVERIFY(!UserTableau.Loaded);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Error:"));
    QCOMPARE(f.said.messages[0].text, QString("\"perhaps\" is not a valid boolean."));
}

// The hints stay the widgets' descriptions; the box only holds their pop-ups back.
void TestUsrbtn::hintsFollowTheCheckBox() {
    TableauFixture f;
    f_usrbtn->show();
    const auto askForHint = [] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2),
                        f_usrbtn->btn_stop->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(f_usrbtn->btn_stop, &help);
        return QToolTip::text();
    };
    // Checking and then unchecking makes the off state come from a real toggle, whatever state the
    // box had at the start.
    f_usrbtn->chb_showhint->setChecked(true);
    f_usrbtn->chb_showhint->setChecked(false);
    // While the box is unchecked, a tool-tip event shows no pop-up, though the widget keeps its
    // toolTip text, as the last compare shows.
    QCOMPARE(askForHint(), QString());
    f_usrbtn->chb_showhint->setChecked(true);
    QCOMPARE(askForHint(), QString("Stop all axes by sending Ctrl-c"));
    QCOMPARE(f_usrbtn->btn_stop->toolTip(), QString("Stop all axes by sending Ctrl-c"));
}

void TestUsrbtn::shippedExampleDrivesTheDemoBus() {
    TableauFixture f;
    SimProcess sim;
    f.connectToSimulator(sim);
    const QDir shipped(SourceDataDir() + "/usertableau");
    // Every shipped file is copied into the working usertableau folder, so the icon paths in
    // example.ubt resolve against BasePath.
    for (const QString &name : shipped.entryList(QDir::Files)) {
        QFile file(shipped.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        f.windows.writeFile("usertableau/" + name, file.readAll());
    }
    f_usrbtn->show();
    const auto loading = WhenModalShows(
        [] { ChooseFile(f_usrbtn->OpenDialog1, BasePath("usertableau/example.ubt")); });
    f_usrbtn->btn_loadClick();
    QVERIFY(UserTableau.Loaded);
    // Button 8 is the only one without an icon and is hidden; the defined buttons 1 to 7 and 9
    // must all become enabled.
    for (int number : {1, 2, 3, 4, 5, 6, 7, 9})
        QVERIFY2(!f_usrbtn->usrbtn[number]->icon().isNull(), qPrintable(QString::number(number)));
    QVERIFY(!f_usrbtn->usrbtn[8]->isVisible());
    const QList<int> defined{1, 2, 3, 4, 5, 6, 7, 9};
    QTRY_COMPARE(enabledButtons(), defined);

    f_usrbtn->usrbtn[5]->click(); // +10 on axis 1
    // From the simulator's start position, the label must reach +0010.000000, and the buttons come
    // back once the axis rests.
    QTRY_COMPARE_WITH_TIMEOUT(f_usrbtn->lb_pos->text(), QString("+0010.000000"), MoveTimeoutMs);
    QTRY_COMPARE(enabledButtons(), defined);
    QVERIFY(f.said.messages.isEmpty());
}

// Edits outlive the window but not the program: closing asks to save them.
// No closes as before; Yes saves, and a cancelled save keeps the window open.
void TestUsrbtn::editedTableauAsksToSaveBeforeClosing() {
    TableauFixture f;
    f_usrbtn->show();
    // Closing a tableau that was never edited asks nothing.
    f_usrbtn->close();
    QVERIFY(f.said.messages.isEmpty()); // nothing edited, nothing asked
    f_usrbtn->show();
    {
        const auto edit = WhenModalShows([] {
            f_editbutton->ed_btnline1->setText("Go");
            f_editbutton->btn_ok->click();
        });
        // EditButton opens the editor for button 1 directly, and the OK in the callback stores the
        // caption.
        f_usrbtn->EditButton(1);
    }
    // The recorder answers No to the Question here, so the window closes and the edit stays in
    // UserTableau.
    f_usrbtn->close();
    QVERIFY(!f_usrbtn->isVisible());
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages.last().caption, QString("Question"));
    QCOMPARE(UserTableau.Buttons[1].caption1, QString("Go"));

    f.said.answerYes = true;
    f_usrbtn->show();
    {
        // A Yes now starts a save, and rejecting the save dialog must keep the window open.
        const auto cancel = WhenModalShows([] { f_usrbtn->SaveDialog1->reject(); });
        f_usrbtn->close();
    }
    QVERIFY(f_usrbtn->isVisible());
    const QString kept = BasePath("usertableau/kept.ubt");
    {
        // Choosing a file saves the tableau and lets the window close.
        const auto save = WhenModalShows([&] { ChooseFile(f_usrbtn->SaveDialog1, kept); });
        f_usrbtn->close();
    }
    QVERIFY(!f_usrbtn->isVisible());
    QVERIFY(QFile::exists(kept));
    // After the save the tableau no longer counts as edited, so showing and closing it again asks
    // no question.
    const qsizetype asked = f.said.messages.size();
    f_usrbtn->show();
    f_usrbtn->close();
    QCOMPARE(f.said.messages.size(), asked);
}

TARVEX_TEST_MAIN(TestUsrbtn)
#include "tst_usrbtn.moc"
