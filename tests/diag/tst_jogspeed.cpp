/*
 * Unit tests, without windows, for the pure jog helpers. They check how a step index becomes speed
 * and command text, how typed step counts and limit replies are parsed, and which start line each
 * controller kind gets. They also check where the window is placed and how wheel deltas and key
 * events become notches and start or stop decisions. Most cases are data rows compared with QTEST.
 * init resets the shared SpeedMode state before each test, so step indices set in one case do not
 * carry into the next.
 */
#include "diag/handwheel.h"
#include "diag/jogkeys.h"
#include "diag/jogspeed.h"
#include "diag/speedmodeplacement.h"
#include "diag/speedmodestate.h"
#include "testprogram.h"

#include <QTest>

using IntList = QList<int>;

class TestJogSpeed : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetSpeedMode(); }

    void speed_data();
    void speed();
    void steppingStaysWithinTheSteps();
    void stepCount_data();
    void stepCount();
    void limits_data();
    void limits();
    void startLines();
    void unknownLimitsNote_data();
    void unknownLimitsNote();
    void renumberedAxisTakesItsStep();
    void placement_data();
    void placement();
    void wheelNotches_data();
    void wheelNotches();
    void heldKeys_data();
    void heldKeys();
};

void TestJogSpeed::speed_data() {
    QTest::addColumn<double>("maxVelocity");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("orvan");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QString>("speedText");
    QTest::addColumn<QString>("accelerationText");

    // The speed is maxVelocity × index / steps = 2.0 × 13/13 = 2.0. The direction only signs the
    // speed text, while the label stays positive.
    QTest::newRow("top step, negative")
        << 2.0 << 13 << 13 << -1 << 1.0 << false << "Speed = 2.000000mm/s" << false << "-2.000000"
        << "";
    // Index 0, an unset index of -1 and a velocity of 0 all fall back to the crawl speed 0.000100,
    // shown grey and still signed by the direction.
    QTest::newRow("step 0 crawls")
        << 2.0 << 0 << 13 << +1 << 1.0 << false << "Speed = 0.000100mm/s" << true << "0.000100"
        << "";
    QTest::newRow("unset step crawls")
        << 2.0 << -1 << 13 << -1 << 1.0 << false << "Speed = 0.000100mm/s" << true << "-0.000100"
        << "";
    QTest::newRow("no velocity read crawls")
        << 0.0 << 5 << 13 << -1 << 1.0 << false << "Speed = 0.000100mm/s" << true << "-0.000100"
        << "";
    // The command speed is 4.0 × 1/4 = 1.0 in controller units; the label multiplies by the factor
    // 2 to show 2.0 in stage units.
    QTest::newRow("label in stage units")
        << 4.0 << 1 << 4 << +1 << 2.0 << false << "Speed = 2.000000mm/s" << false << "1.000000"
        << "";
    // Index 20 above 13 steps is held to the full velocity, 2.0, rather than 2.0 × 20/13.
    QTest::newRow("step above the steps runs at most the velocity")
        << 2.0 << 20 << 13 << +1 << 1.0 << false << "Speed = 2.000000mm/s" << false << "2.000000"
        << "";
    // For orvan the speed text drops its sign, and an acceleration of 20.0, ten times the speed
    // here, is added.
    QTest::newRow("orvan sends magnitudes")
        << 2.0 << 13 << 13 << -1 << 1.0 << true << "Speed = 2.000000mm/s" << false << "2.000000"
        << "20.000000";
}

void TestJogSpeed::speed() {
    QFETCH(double, maxVelocity);
    QFETCH(int, index);
    QFETCH(int, steps);
    QFETCH(int, direction);
    QFETCH(double, factor);
    QFETCH(bool, orvan);
    const JogSpeed speed =
        ComputeJogSpeed({maxVelocity, index, steps, direction, factor, "mm", orvan}, QLocale::c());
    QTEST(speed.label, "label");
    QTEST(speed.grey, "grey");
    QTEST(speed.speedText, "speedText");
    QTEST(speed.accelerationText, "accelerationText");
}

// StepUp stops at the step count and StepDown stops at 0; neither wraps.
void TestJogSpeed::steppingStaysWithinTheSteps() {
    QCOMPARE(StepUp(12, 13), 13);
    QCOMPARE(StepUp(13, 13), 13);
    QCOMPARE(StepDown(1), 0);
    QCOMPARE(StepDown(0), 0);
}

void TestJogSpeed::stepCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("steps"); // 0: refused
    QTest::newRow("plain") << "13" << 13;
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("one") << "1" << 1;
    // Anything that is not a whole number of at least 1 is refused as an empty optional, read here
    // as 0.
    QTest::newRow("zero would divide by nothing") << "0" << 0;
    QTest::newRow("negative would turn the direction") << "-5" << 0;
    QTest::newRow("decimal") << "2.5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("text") << "abc" << 0;
}

void TestJogSpeed::stepCount() {
    QFETCH(QString, typed);
    QFETCH(int, steps);
    QCOMPARE(StepCountOf(typed).value_or(0), steps);
}

void TestJogSpeed::limits_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("lower"); // empty: not read
    QTest::addColumn<QString>("upper");
    QTest::newRow("both") << "-50 50"
                          << "-50.000000"
                          << "50.000000";
    // Surrounding blanks and a trailing carriage return are trimmed, and each readable value comes
    // back with six decimals.
    QTest::newRow("trimmed") << "  -1.5 2.25\r"
                             << "-1.500000"
                             << "2.250000";
    QTest::newRow("no space") << "-50"
                              << ""
                              << "";
    // Each limit is read on its own: an unreadable upper still leaves the lower, while a reply
    // with no space gives neither.
    QTest::newRow("upper unreadable") << "-50 x"
                                      << "-50.000000"
                                      << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestJogSpeed::limits() {
    QFETCH(QString, reply);
    const JogLimits limits = JogLimitsOf(reply);
    QTEST(limits.lower.value_or(QString()), "lower");
    QTEST(limits.upper.value_or(QString()), "upper");
}

void TestJogSpeed::startLines() {
    const JogSpeed speed = ComputeJogSpeed({2.0, 13, 13, -1, 1.0, "mm", true}, QLocale::c());
    const JogLimits limits{"-50.000000", std::nullopt};
    // For orvan, a jog towards the lower limit becomes a "pm" move to -50 at speed 2.0, with
    // acceleration 20.0 given twice.
    const auto towardsLower = JogStartFor(speed, limits, -1, true);
    QVERIFY(towardsLower);
    QCOMPARE(towardsLower->params, QString("-50.000000 2.000000 20.000000 20.000000"));
    QCOMPARE(towardsLower->command, QString("pm"));
    // An unread limit would send the axis towards 0, perhaps the wrong way.
    QVERIFY(!JogStartFor(speed, limits, +1, true));
    const auto plain =
        JogStartFor(ComputeJogSpeed({2.0, 13, 13, -1, 1.0, "mm", false}), {}, -1, false);
    QVERIFY(plain);
    QCOMPARE(plain->params, QString("-2.000000"));
    QCOMPARE(plain->command, QString("speed"));
}

void TestJogSpeed::unknownLimitsNote_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("orvan");
    QTest::addColumn<QString>("note");
    QTest::newRow("both read") << "-50 50" << true << "";
    // "E" yields no limit, so both directions are barred; each other row names only the direction
    // whose limit is missing.
    QTest::newRow("none read") << "E" << true << "Travel limits unknown: no jog";
    QTest::newRow("lower read") << "-50 x" << true << "Upper travel limit unknown: no positive jog";
    QTest::newRow("upper read") << "x 50" << true << "Lower travel limit unknown: no negative jog";
    QTest::newRow("a speed jog needs none") << "E" << false << "";
}

void TestJogSpeed::unknownLimitsNote() {
    QFETCH(QString, reply);
    QFETCH(bool, orvan);
    QTEST(UnknownLimitsNote(JogLimitsOf(reply), orvan), "note");
}

void TestJogSpeed::renumberedAxisTakesItsStep() {
    // Moving axis 1's step index to axis 4 carries the 5 over and leaves axis 1 unset.
    SpeedMode.StepIndex[1] = 5;
    MoveStepIndex(1, 4);
    QCOMPARE(SpeedMode.StepIndex[4], 5);
    QCOMPARE(SpeedMode.StepIndex[1], TSpeedMode::UnsetIndex);
    MoveStepIndex(4, 4); // its own number: nothing to forget
    QCOMPARE(SpeedMode.StepIndex[4], 5);
    // A move to 17 leaves axis 4's index in place.
    MoveStepIndex(4, 17);
    QCOMPARE(SpeedMode.StepIndex[4], 5);
}

void TestJogSpeed::placement_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("ownFrame");
    QTest::addColumn<QPoint>("position");
    const QRect main(10, 20, 800, 640);
    // The window goes right of the main frame at x = 10 + 800 = 810, with its bottom on the main
    // frame's bottom: y = 20 + 640 - 120 = 540.
    QTest::newRow("beside, same bottom line") << main << QRect(0, 0, 260, 120) << QPoint(810, 540);
    // 810 + 1200 passes the 1920 screen width, so the window keeps its own x of 5 while y is still
    // aligned.
    QTest::newRow("too wide keeps its x") << main << QRect(5, 6, 1200, 120) << QPoint(5, 540);
    // The aligned y, 500 + 700 - 120 = 1080, would put the window below the 1080 screen height, so
    // it keeps its own y of 6.
    QTest::newRow("too low keeps its y")
        << QRect(10, 500, 800, 700) << QRect(5, 6, 260, 120) << QPoint(810, 6);
}

void TestJogSpeed::placement() {
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, ownFrame);
    QTEST(SpeedModePosition(mainFrame, ownFrame, QSize(1920, 1080)), "position");
}

void TestJogSpeed::wheelNotches_data() {
    QTest::addColumn<IntList>("deltas");
    QTest::addColumn<IntList>("notches");
    QTest::newRow("standard notches") << IntList{120, -120} << IntList{1, -1};
    QTest::newRow("fast turn") << IntList{240} << IntList{2};
    QTest::newRow("touchpad quarters") << IntList{30, 30, 30, 30} << IntList{0, 0, 0, 1};
    // Turning back cancels the pending amount, so 60, -60, 60 never reaches 120.
    QTest::newRow("turned back before the notch") << IntList{60, -60, 60} << IntList{0, 0, 0};
    // Partial deltas add up and any rest carries: 100 gives no notch, 200 gives one and keeps 80,
    // and 80 + 40 makes the next.
    QTest::newRow("rest carried over") << IntList{100, 100, 40} << IntList{0, 1, 1};
    // Negative deltas count the same way: -150 yields one notch down at the third event.
    QTest::newRow("downwards in parts") << IntList{-50, -50, -50} << IntList{0, 0, -1};
}

void TestJogSpeed::wheelNotches() {
    QFETCH(IntList, deltas);
    QFETCH(IntList, notches);
    WheelNotches wheel;
    IntList got;
    for (int delta : deltas)
        got << wheel.add(delta);
    QCOMPARE(got, notches);
}

// Key events as the window gets them: "R+" a press of Right, "L-" a release of
// Left, a trailing "r" marks the event as a repeat, "away" the window losing
// the keyboard. What each does: "start", "stop" or "-".
void TestJogSpeed::heldKeys_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("outcomes");
    // A release marked as a repeat is ignored, so the key counts as held until the final unmarked
    // release.
    QTest::newRow("repeats as marked release and press pairs")
        << QStringList{"R+", "R-r", "R+r", "R-r", "R+r", "R-"}
        << QStringList{"start", "-", "-", "-", "-", "stop"};
    QTest::newRow("repeats as presses alone")
        << QStringList{"R+", "R+", "R+", "R-"} << QStringList{"start", "-", "-", "stop"};
    // The unmarked press after a marked release finds the key still held and starts nothing.
    QTest::newRow("a repeat press that lost its mark")
        << QStringList{"R+", "R-r", "R+", "R-"} << QStringList{"start", "-", "-", "stop"};
    QTest::newRow("release of a key not held") << QStringList{"L-"} << QStringList{"-"};
    QTest::newRow("both keys") << QStringList{"R+", "L+", "L+", "L-", "R-"}
                               << QStringList{"start", "start", "-", "stop", "stop"};
    QTest::newRow("held again after the keyboard went away")
        << QStringList{"R+", "away", "R+", "R+", "R-"}
        << QStringList{"start", "-", "start", "-", "stop"};
    QTest::newRow("released while away")
        << QStringList{"R+", "away", "R-"} << QStringList{"start", "-", "-"};
    QTest::newRow("other keys are no jog keys")
        << QStringList{"U+", "U+", "U-"} << QStringList{"-", "-", "-"};
}

void TestJogSpeed::heldKeys() {
    QFETCH(QStringList, events);
    // U maps to Up, which JogKeys does not treat as a jog key, so its presses and its release all
    // come back false.
    const QHash<QChar, int> keys{{'R', Qt::Key_Right}, {'L', Qt::Key_Left}, {'U', Qt::Key_Up}};
    JogKeys held;
    QStringList got;
    for (const QString &event : events) {
        if (event == "away") {
            // Losing the keyboard clears the held set, so a later release finds nothing held and a
            // later press starts again.
            held.forget();
            got << "-";
            continue;
        }
        const int key = keys.value(event[0]);
        const bool repeat = event.endsWith('r');
        // The second character picks press or release; only a release passes the repeat mark on to
        // JogKeys.
        if (event[1] == '+')
            got << (held.press(key) ? "start" : "-");
        else
            got << (held.release(key, repeat) ? "stop" : "-");
    }
    QTEST(got, "outcomes");
}

TARVEX_TEST_GUILESS_MAIN(TestJogSpeed)
#include "tst_jogspeed.moc"
