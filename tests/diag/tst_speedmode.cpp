/*
 * Drives the speed-mode window with real key, mouse and focus events against a JogFixture link or
 * a simulator process, and checks the exact lines sent. The tests cover the start and stop lines
 * for each step and controller kind. They check that one start and one stop go out however a held
 * key repeats or is let go. They also cover restarts on a speed change, the reading of orvan
 * travel limits, the step-count field, a real jog and how step and velocity follow commands.
 * SpeedMode and MainStatus are read directly to see what the window and the poll believe.
 */
#include "common/colours.h"
#include "diag/speedmodestate.h"
#include "diag/u_speedmode.h"
#include "jogchecks.h"
#include "jogfixture.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "mainwin/u_main.h"
#include "poll/mainstatus.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using KeyList = QList<int>;

namespace {
constexpr int SettleMs = 300; // long enough for a few polls to see stale flags
// A generous bound for the simulator and for limit rereads, which wait on real polls.
constexpr int MoveTimeoutMs = 15000;

// Each value names one way in which the operator or the program ends a held jog;
// everyWayOfLettingGoStopsOnce runs one row per value.
enum class LetGo {
    KeyUp,
    Escape,
    MouseUp,
    MouseUpOutside,
    PointerLeaves,
    FocusLost,
    CloseBox,
    LauncherOpensDialog,
    ModalDialog,
    MainWindowCloses,
};

// Sends the event straight to the speed-mode window, so the autoRepeat flag can be set at will and
// no keyboard focus is needed.
void sendKey(QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(f_speedmode, &event);
}

// A bare Leave event imitates the pointer crossing out of the widget without moving the real
// pointer.
void leave(QWidget *widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// True only if the main window's button actually showed the window; a refused step count leaves it
// hidden.
bool openSpeedMode() {
    f_main->btn_speedmodeClick();
    return f_speedmode->isVisible();
}
} // namespace

// Registers LetGo so it can serve as a QTest data column.
Q_DECLARE_METATYPE(LetGo)

class TestSpeedMode : public QObject {
    Q_OBJECT
private slots:
    void startLines_data();
    void startLines();
    void heldKeyWithAutoRepeatSendsOneStartAndOneStop_data();
    void heldKeyWithAutoRepeatSendsOneStartAndOneStop();
    void everyWayOfLettingGoStopsOnce_data();
    void everyWayOfLettingGoStopsOnce();
    void speedChangeReachesAHeldJogOnly();
    void orvanJogRereadsLimits();
    void orvanStartAsksForLimitsNotRead();
    void startInsideAnotherOperationAsksNothing();
    void stepCount_data();
    void stepCount();
    void jogOnTheSimulator();
    void stepAndVelocityFollowCommandsAndAxis();
};

void TestSpeedMode::startLines_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("velocity");
    QTest::addColumn<int>("index");
    QTest::addColumn<KeyList>("before"); // keys pressed and released first
    QTest::addColumn<int>("jogKey");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("stop");

    QTest::newRow("top step, Left")
        << "tarvex-nt" << QByteArray("2.000000") << 13 << KeyList{} << int(Qt::Key_Left)
        << "Speed = 2.000000mm/s" << false << QByteArray("-2.000000 1 speed")
        << QByteArray(" 1 stopspeed");
    // Index 0 gives the grey crawl speed, signed positive for Right.
    QTest::newRow("step 0 crawls") << "tarvex-nt" << QByteArray("2.000000") << 0 << KeyList{}
                                   << int(Qt::Key_Right) << "Speed = 0.000100mm/s" << true
                                   << QByteArray("0.000100 1 speed") << QByteArray(" 1 stopspeed");
    // Up at index 13 of 13 stays at 13, so the speed stays 2.0.
    QTest::newRow("Up at the top stays")
        << "tarvex-nt" << QByteArray("2.000000") << 13 << KeyList{Qt::Key_Up} << int(Qt::Key_Right)
        << "Speed = 2.000000mm/s" << false << QByteArray("2.000000 1 speed")
        << QByteArray(" 1 stopspeed");
    // Down moves to step 12: 2.6 × 12/13 = 2.4.
    QTest::newRow("Down one step")
        << "tarvex-nt" << QByteArray("2.600000") << 13 << KeyList{Qt::Key_Down}
        << int(Qt::Key_Right) << "Speed = 2.400000mm/s" << false << QByteArray("2.400000 1 speed")
        << QByteArray(" 1 stopspeed");
    // The reply "E" leaves the velocity unread, so the crawl speed goes out even at step 5.
    QTest::newRow("velocity not read crawls")
        << "tarvex-nt" << QByteArray("E") << 5 << KeyList{} << int(Qt::Key_Left)
        << "Speed = 0.000100mm/s" << true << QByteArray("-0.000100 1 speed")
        << QByteArray(" 1 stopspeed");
    // For orvan, Left heads for the lower limit -50 with speed 2.0 and acceleration 20.0, and the
    // stop is the Etx character instead of stopspeed.
    QTest::newRow("orvan heads for the lower limit")
        << "orvan" << QByteArray("2.000000") << 13 << KeyList{} << int(Qt::Key_Left)
        << "Speed = 2.000000mm/s" << false
        << QByteArray("-50.000000 2.000000 20.000000 20.000000 1 pm") << Etx;
}

void TestSpeedMode::startLines() {
    QFETCH(QString, type);
    QFETCH(QByteArray, velocity);
    QFETCH(KeyList, before);
    QFETCH(int, jogKey);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, stop);
    JogFixture f(velocity);
    QVERIFY(f.connect(type));
    QFETCH(int, index);
    // The index is set after connecting and before the window opens, so the window starts from it.
    SpeedMode.StepIndex[1] = index;
    QVERIFY(openSpeedMode());
    for (int key : before)
        QTest::keyClick(f_speedmode, Qt::Key(key));
    QTest::keyPress(f_speedmode, Qt::Key(jogKey));
    QTEST(f_speedmode->lb_vel->text(), "label");
    QFETCH(bool, grey);
    // Grey marks a crawl and lime a normal speed.
    QVERIFY(Shows(f_speedmode->lb_vel, grey ? Colour::Grey : Colour::Lime));
    QTRY_COMPARE(f.sent(start), 1);
    QTest::keyRelease(f_speedmode, Qt::Key(jogKey));
    QTRY_COMPARE(f.sent(stop), 1);
}

// How a held key repeats depends on the X server and on how busy the machine
// is: release and press pairs marked as repeats, presses alone, or pairs whose
// press came too late to be marked.
void TestSpeedMode::heldKeyWithAutoRepeatSendsOneStartAndOneStop_data() {
    QTest::addColumn<bool>("releases");
    QTest::addColumn<bool>("pressMarked");
    QTest::newRow("marked pairs") << true << true;
    QTest::newRow("presses alone") << false << false;
    QTest::newRow("pairs with unmarked presses") << true << false;
}

void TestSpeedMode::heldKeyWithAutoRepeatSendsOneStartAndOneStop() {
    QFETCH(bool, releases);
    QFETCH(bool, pressMarked);
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    QVERIFY(openSpeedMode());
    sendKey(QEvent::KeyPress, Qt::Key_Right);
    // Thirty repeats 33 ms apart keep the key held for about a second, long enough for the poll to
    // see the jog.
    for (int repeat = 0; repeat < 30; ++repeat) {
        QTest::qWait(33);
        if (releases)
            sendKey(QEvent::KeyRelease, Qt::Key_Right, true);
        sendKey(QEvent::KeyPress, Qt::Key_Right, pressMarked);
    }
    QVERIFY(MainStatus.SpeedFlag); // the polls went on and saw the jog
    sendKey(QEvent::KeyRelease, Qt::Key_Right);
    QTRY_COMPARE(f.sent(" 1 stopspeed"), 1);
    QTest::qWait(SettleMs);
    // After settling, exactly one start at 0.153846 = 2/13 and one stop went out, whatever the
    // repeat pattern.
    QCOMPARE(f.sent("0.153846 1 speed"), 1);
    QCOMPARE(f.sent(" 1 stopspeed"), 1);
}

void TestSpeedMode::everyWayOfLettingGoStopsOnce_data() {
    QTest::addColumn<LetGo>("way");
    QTest::newRow("key released") << LetGo::KeyUp;
    QTest::newRow("Escape") << LetGo::Escape;
    QTest::newRow("mouse released on the button") << LetGo::MouseUp;
    QTest::newRow("mouse released outside") << LetGo::MouseUpOutside;
    QTest::newRow("pointer leaves the button") << LetGo::PointerLeaves;
    QTest::newRow("window loses the focus") << LetGo::FocusLost;
    QTest::newRow("close box") << LetGo::CloseBox;
    QTest::newRow("a launcher waits for the jog") << LetGo::LauncherOpensDialog;
    QTest::newRow("any modal dialog opens") << LetGo::ModalDialog;
    QTest::newRow("main window closes") << LetGo::MainWindowCloses;
}

void TestSpeedMode::everyWayOfLettingGoStopsOnce() {
    QFETCH(LetGo, way);
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    QVERIFY(openSpeedMode());
    // The focus-loss row needs the window active first; the wait also starts every other row from
    // a settled window.
    QTRY_VERIFY(f_speedmode->isActiveWindow());
    const bool byMouse = way == LetGo::MouseUp || way == LetGo::MouseUpOutside;
    QPushButton *button = f_speedmode->btn_spd_pos;
    // Mouse rows press the positive button and all other rows hold Right; both start the same
    // positive jog.
    if (byMouse)
        QTest::mousePress(button, Qt::LeftButton);
    else
        sendKey(QEvent::KeyPress, Qt::Key_Right);
    QTRY_VERIFY(MainStatus.SpeedFlag);

    // Only the two dialog rows use this dialog.
    QDialog dialog(f_main);
    switch (way) {
    case LetGo::KeyUp:
        sendKey(QEvent::KeyRelease, Qt::Key_Right);
        break;
    case LetGo::Escape:
        QTest::keyClick(f_speedmode, Qt::Key_Escape);
        QVERIFY(f_speedmode->isVisible());
        break;
    case LetGo::MouseUp:
        QTest::mouseRelease(button, Qt::LeftButton);
        break;
    case LetGo::MouseUpOutside:
        // Releasing at -40, -40 lets go of the button outside its area, which alone does not count
        // as a click.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, -40));
        leave(button); // the pointer is outside once the button lets the mouse go
        break;
    case LetGo::PointerLeaves: // crossing the button while the key jogs
        leave(button);
        break;
    case LetGo::FocusLost:
        // Activating the main window takes the focus from the speed-mode window, and that must
        // stop the jog.
        f_main->activateWindow();
        QTRY_VERIFY(!f_speedmode->isActiveWindow());
        break;
    case LetGo::CloseBox:
        f_speedmode->close();
        break;
    case LetGo::LauncherOpensDialog: {
        // The jog holds the link: a dialog that takes over the controllers does
        // not open beside it, and the jog runs on until it is let go.
        bool opened = false;
        // If the dialog ever showed, the callback would record it and reject it, so the test
        // cannot hang.
        const auto answer = WhenModalShows([&] {
            opened = true;
            dialog.reject();
        });
        f_main->ExecControllerDialog(&dialog, PollingAfter::AsFound);
        QVERIFY(!opened);
        QVERIFY(f_speedmode->isVisible());
        QCOMPARE(f.sent(" 1 stopspeed"), 0);
        sendKey(QEvent::KeyRelease, Qt::Key_Right);
        break;
    }
    case LetGo::ModalDialog: {
        // The dialog opens modally over the main window while the jog runs; rejecting it as soon
        // as it shows lets exec return.
        const auto answer = WhenModalShows([&dialog] { dialog.reject(); });
        dialog.exec();
        break;
    }
    case LetGo::MainWindowCloses:
        f.said.answerYes = true; // the jog runs: "Stop the axes and close"
        f_main->close();
        QTRY_VERIFY(f.received().contains("\r\n\r\n"));
        // The stop line must appear in the received stream before the first empty line that
        // arrives after the close.
        QVERIFY(f.received().indexOf(" 1 stopspeed\r\n") < f.received().indexOf("\r\n\r\n"));
        break;
    }
    // Waits for the one stop, then settles, so that a late second stop or a restart would be
    // counted.
    QTRY_COMPARE(f.sent(" 1 stopspeed"), 1);
    QTest::qWait(SettleMs);
    QCOMPARE(f.sent(" 1 stopspeed"), 1);
    QCOMPARE(f.sent("0.153846 1 speed"), 1);
    // Only the close box and the closing main window end the window; after every other row it
    // stays open and its launcher button stays disabled.
    const bool windowGone = way == LetGo::CloseBox || way == LetGo::MainWindowCloses;
    QCOMPARE(SpeedMode.Open, !windowGone);
    // After the main window has closed, its button is not checked.
    if (way != LetGo::MainWindowCloses)
        QTRY_COMPARE(f_main->btn_speedmode->isEnabled(), windowGone);
}

// A speed change restarts only a jog the operator holds: after a release the
// poll may still report the jog bit for a moment, and a restart then would run
// the axis with nothing held.
void TestSpeedMode::speedChangeReachesAHeldJogOnly() {
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    QVERIFY(openSpeedMode());
    QTest::keyPress(f_speedmode, Qt::Key_Right);
    QTest::keyClick(f_speedmode, Qt::Key_Up);
    QTRY_COMPARE(f.sent("0.307692 1 speed"), 1);
    QTest::keyRelease(f_speedmode, Qt::Key_Right);
    // Imitates the stale jog bit that the poll may still report just after the release.
    MainStatus.SpeedFlag = true;
    f_speedmode->btn_spd_upClick();
    QTest::qWait(SettleMs);
    QCOMPARE(f.sent("0.461538 1 speed"), 0);
    // The label still follows the new step, 3 of 13 at 2.0, although no line was sent.
    QCOMPARE(f_speedmode->lb_vel->text(), QString("Speed = 0.461538mm/s"));
}

void TestSpeedMode::orvanJogRereadsLimits() {
    JogFixture f;
    QVERIFY(f.connect("orvan"));
    QVERIFY(openSpeedMode());
    // Opening the window reads the limits once.
    QCOMPARE(f.sent(" 1 getnlimit"), 1);
    QTest::keyPress(f_speedmode, Qt::Key_Right);
    // A held orvan jog reads the limits again while it runs, and polling stays on meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(f.sent(" 1 getnlimit") >= 2, MoveTimeoutMs);
    QVERIFY(MainStatus.PollingEnabled);
    QTest::keyRelease(f_speedmode, Qt::Key_Right);
    QTRY_COMPARE(f.sent(Etx), 1);
    // Right goes to the upper limit 50 at 0.153846, with acceleration 1.538462, ten times the
    // speed.
    QCOMPARE(f.sent("50.000000 0.153846 1.538462 1.538462 1 pm"), 1);
}

// A controller that could not tell its limits when the window opened is asked
// again by the next start; meanwhile the window says why the axis does not jog.
void TestSpeedMode::orvanStartAsksForLimitsNotRead() {
    JogFixture f;
    f.tellsLimits = false;
    QVERIFY(f.connect("orvan"));
    QVERIFY(openSpeedMode());
    QCOMPARE(f.sent(" 1 getnlimit"), 1);
    QVERIFY(f_speedmode->lb_limits->isVisible());
    QCOMPARE(f_speedmode->lb_limits->text(), QString("Travel limits unknown: no jog"));

    QTest::keyPress(f_speedmode, Qt::Key_Right);
    // While the limits are unknown, each press asks for them again before anything else, and no pm
    // goes out without an answer.
    QCOMPARE(f.sent(" 1 getnlimit"), 2);
    QTest::keyRelease(f_speedmode, Qt::Key_Right);
    QVERIFY(f_speedmode->lb_limits->isVisible());
    QVERIFY(!f.received().contains(" pm\r"));

    f.tellsLimits = true;
    QTest::keyPress(f_speedmode, Qt::Key_Right);
    QCOMPARE(f.sent(" 1 getnlimit"), 3);
    // Once the limits come back, the move starts and the note hides.
    QTRY_COMPARE(f.sent("50.000000 0.153846 1.538462 1.538462 1 pm"), 1);
    QVERIFY(!f_speedmode->lb_limits->isVisible());
    QTest::keyRelease(f_speedmode, Qt::Key_Right);
    QTRY_COMPARE(f.sent(Etx), 2);
}

// A command's wait lets the speed-mode window's keys through: the press is
// refused before it asks anything, the missing limits included.
void TestSpeedMode::startInsideAnotherOperationAsksNothing() {
    JogFixture f;
    f.tellsLimits = false;
    QVERIFY(f.connect("orvan"));
    QVERIFY(openSpeedMode());
    QCOMPARE(f.sent(" 1 getnlimit"), 1);
    {
        // Holds the link under the name "command" for this block, as a running command would; the
        // link is released at the closing brace.
        const auto other = TakeLink(QStringLiteral("command"));
        QVERIFY(other);
        QTest::keyPress(f_speedmode, Qt::Key_Right);
        QTest::qWait(50);
        // The press did not even ask for the limits while the link was taken.
        QCOMPARE(f.sent(" 1 getnlimit"), 1);
        QTest::keyRelease(f_speedmode, Qt::Key_Right);
    }
    QVERIFY(!f.received().contains(" pm\r"));
}

void TestSpeedMode::stepCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("steps");
    QTest::newRow("whole number") << "7" << true << "7" << 7;
    // Text and zero are refused: the field is reset to 10 and the axis keeps its 13 steps.
    QTest::newRow("text") << "abc" << false << "10" << 13;
    QTest::newRow("zero") << "0" << false << "10" << 13;
}

void TestSpeedMode::stepCount() {
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    f_main->ed_spd_stps->setText(typed);
    QCOMPARE(openSpeedMode(), opens);
    QTEST(f_main->ed_spd_stps->text(), "shown");
    QTEST(SpeedMode.Steps[1], "steps");
    QCOMPARE(SpeedMode.Open, opens);
    QCOMPARE(f_main->btn_speedmode->isEnabled(), !opens);
    // A refusal adds a history line that quotes the typed text; a valid count adds none, so the
    // last item must not match.
    const QListWidgetItem *last = f_main->lbx_hist->item(f_main->lbx_hist->count() - 1);
    const QString refusal = "  Speedmode not opened: \"" + typed +
                            "\" is not a whole number of steps from 1 up; 10 is offered instead";
    QCOMPARE(last && last->text() == refusal, !opens);
}

void TestSpeedMode::jogOnTheSimulator() {
    JogFixture f;
    SimProcess sim;
    QVERIFY(f.connect(sim, 1));
    // A lime move label means the axis is at rest before the jog.
    QTRY_VERIFY(Shows(f_main->lb_move, Colour::Lime));
    const QString before = f_main->lb_pos->text();
    SpeedMode.StepIndex[1] = 13;
    QVERIFY(openSpeedMode());
    QTest::keyPress(f_speedmode, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(f_main->lb_move, Colour::Red), MoveTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(f_main->lb_pos->text() != before, MoveTimeoutMs);
    QTest::keyRelease(f_speedmode, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(f_main->lb_move, Colour::Lime), MoveTimeoutMs);
    QTest::qWait(SettleMs); // the poll reads the position at rest
    const QString after = f_main->lb_pos->text();
    // A Right jog moves the axis positive, so the position reads with a leading plus.
    QVERIFY(after.startsWith('+'));
    QVERIFY(after != before);
    QTest::qWait(SettleMs);
    // A second settle shows that the position no longer changes once the move has ended.
    QCOMPARE(f_main->lb_pos->text(), after);
    QVERIFY(f.said.messages.isEmpty());
}

void TestSpeedMode::stepAndVelocityFollowCommandsAndAxis() {
    JogFixture f;
    SimProcess sim;
    QVERIFY(f.connect(sim, 3));
    QVERIFY(openSpeedMode());
    QCOMPARE(f_speedmode->lb_vel->text(), QString("Speed = 0.769231mm/s")); // 10 mm/s, 1 of 13
    f_main->ExecCommand("2.6 1 snv", CommandEdit::None);
    // Setting the velocity to 2.6 by command updates the label: 2.6 / 13 = 0.2.
    QCOMPARE(f_speedmode->lb_vel->text(), QString("Speed = 0.200000mm/s"));

    // Axis 2 gets 5 steps. Switching to it shows that count in the field, step 1 and a speed of
    // 2.0 mm/s.
    SpeedMode.Steps[2] = 5;
    f_main->spe_axis->setValue(2);
    QCOMPARE(f_main->ed_spd_stps->text(), QString("5"));
    QCOMPARE(SpeedMode.StepIndex[2], 1);
    QCOMPARE(f_speedmode->lb_vel->text(), QString("Speed = 2.000000mm/s"));

    // Raising axis 2 to step 2 and then renumbering it to 5 moves that index to axis 5 and leaves
    // axis 2 unset.
    f_speedmode->btn_spd_upClick();
    f_main->ExecCommand("5 2 setaxisno",
                        CommandEdit::None); // the controller answers to 5 from now on
    QCOMPARE(Link.CurrentAxis, 5);
    QCOMPARE(SpeedMode.StepIndex[5], 2);
    QCOMPARE(SpeedMode.StepIndex[2], TSpeedMode::UnsetIndex);
}

TARVEX_TEST_MAIN(TestSpeedMode)
#include "tst_speedmode.moc"
