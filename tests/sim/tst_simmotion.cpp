// The physical model on a virtual clock: move times, the moving bit, stops,
// limit switches, calibration and group addresses.

#include "simharness.h"
#include "testprogram.h"

#include <QTest>

#include <cmath>

class TestSimMotion : public QObject {
    Q_OBJECT
private slots:
    void moveTakesProfileTime_data();
    void moveTakesProfileTime();
    void stopsBrakeEarly_data();
    void stopsBrakeEarly();
    void limitSwitchesAtTravelEnds();
    void jogRunsUntilStopped();
    void calibrationAndRangeMeasureSetLimits();
    void groupAddressesMoveTheirAxes_data();
    void groupAddressesMoveTheirAxes();
    void relativeMoveAddsToRunningTarget();
    void switchedOffAxisRefusesMotion();
};

void TestSimMotion::moveTakesProfileTime_data() {
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("expectedMs");
    // Trapezoid: d/v + v/a; triangle (never reaches v): 2*sqrt(d/a).
    QTest::newRow("trapezoid 10 mm at 10 mm/s, 100 mm/s2") << QByteArray() << 10.0 << 1100.0;
    QTest::newRow("slow 5 mm/s") << QByteArray("5 1 snv") << 10.0 << 2050.0;
    QTest::newRow("triangle 0.4 mm") << QByteArray() << 0.4 << 126.5;
    QTest::newRow("backwards") << QByteArray() << -20.0 << 2100.0;
}

void TestSimMotion::moveTakesProfileTime() {
    QFETCH(QByteArray, setup);
    QFETCH(double, distance);
    QFETCH(double, expectedMs);
    InProcessBus sim("1 tarvex");
    if (!setup.isEmpty())
        QVERIFY(sim.send(setup).isEmpty());
    QVERIFY(sim.send(QByteArray::number(distance) + " 1 nm").isEmpty());
    // The model integrates in 1 ms steps: within a few percent of the ideal profile.
    sim.wait(expectedMs * 0.92);
    QVERIFY(sim.moving(1));
    QVERIFY(std::abs(sim.position(1)) < std::abs(distance));
    sim.wait(expectedMs * 0.13);
    QVERIFY(!sim.moving(1));
    QCOMPARE(sim.position(1), distance);
    QCOMPARE(sim.status(1), 32); // at rest and inside the window, nothing else
}

void TestSimMotion::stopsBrakeEarly_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("stop");
    QTest::newRow("ETX stops a move") << QByteArray("50 1 nm") << QByteArray("\x03");
    QTest::newRow("ETX inside a line") << QByteArray("50 1 nm") << QByteArray(" 1 n\x03");
    QTest::newRow("stopspeed stops a jog") << QByteArray("8 1 speed") << QByteArray(" 1 stopspeed");
    QTest::newRow("ETX stops random moves") << QByteArray(" 1 nrandmove") << QByteArray("\x03");
}

void TestSimMotion::stopsBrakeEarly() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, stop);
    InProcessBus sim("1 tarvex");
    sim.send(start);
    sim.wait(300);
    QVERIFY(sim.moving(1));
    const double before = sim.position(1);
    sim.send(stop);
    // 200 mm/s² stop deceleration from at most 10 mm/s: at rest within 50 ms.
    sim.wait(60);
    QVERIFY(!sim.moving(1));
    const double stoppedAt = sim.position(1);
    QVERIFY(std::abs(stoppedAt - before) < 0.5);
    sim.wait(1000);
    QCOMPARE(sim.position(1), stoppedAt);
}

void TestSimMotion::limitSwitchesAtTravelEnds() {
    InProcessBus sim("1 tarvex travel=20");
    QCOMPARE(sim.ask(" 1 getswst"), QStringLiteral("0 0"));
    sim.send("100 1 nm"); // beyond the travel: the axis runs into E2 and stops there
    sim.wait(2000);
    QVERIFY(!sim.moving(1));
    QCOMPARE(sim.position(1), 10.0);
    QCOMPARE(sim.ask(" 1 getswst"), QStringLiteral("0 1"));
    sim.send("-100 1 nm");
    sim.wait(3000);
    QCOMPARE(sim.position(1), -10.0);
    QCOMPARE(sim.ask(" 1 getswst"), QStringLiteral("1 0"));
    sim.send("2 0 1 setsw"); // an ignored switch no longer reports
    QCOMPARE(sim.ask(" 1 getswst"), QStringLiteral("0 0"));
}

void TestSimMotion::jogRunsUntilStopped() {
    InProcessBus sim("1 tarvex-nt travel=1000");
    sim.send("-4 1 speed");
    sim.wait(1000);
    QCOMPARE(sim.status(1) & (1 | 16), 1 | 16);   // moving, in speed mode
    QVERIFY(qAbs(sim.position(1) + 3.92) < 0.01); // 40 ms ramp at 100 mm/s², then 4 mm/s
    sim.send("8 1 speed");                        // a new velocity reverses smoothly
    sim.wait(2000);
    QVERIFY(sim.position(1) > 0);
    sim.send(" 1 stopspeed");
    sim.wait(100);
    QCOMPARE(sim.status(1), 32);
}

void TestSimMotion::calibrationAndRangeMeasureSetLimits() {
    InProcessBus sim("1 tarvex travel=30");
    sim.send(" 1 ncal"); // 15 mm in at 2 mm/s, 0.5 mm out at 0.5 mm/s
    sim.wait(7000);
    QVERIFY(sim.moving(1));
    sim.wait(2000);
    QVERIFY(!sim.moving(1));
    QCOMPARE(sim.position(1), 0.0);
    QCOMPARE(sim.ask(" 1 getswst"), QStringLiteral("0 0"));
    sim.send(" 1 nrm");
    sim.wait(20000);
    QVERIFY(!sim.moving(1));
    QCOMPARE(sim.position(1), 29.0); // 30 mm travel less the switch distance at both ends
    QCOMPARE(sim.ask(" 1 getnlimit"), QStringLiteral("0.000000 29.000000"));
    sim.send("-5 1 nm"); // the software limits hold the axis inside
    sim.wait(5000);
    QCOMPARE(sim.position(1), 0.0);
}

void TestSimMotion::groupAddressesMoveTheirAxes_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QList<int>>("moved");
    QTest::newRow("axes 1 and 3") << QByteArray("-5") << QList<int>{1, 3};
    QTest::newRow("axis 2 alone") << QByteArray("-2") << QList<int>{2};
    QTest::newRow("all controllers") << QByteArray("-65535") << QList<int>{1, 2, 3, 4};
    QTest::newRow("absent axis 5 only") << QByteArray("-16") << QList<int>{};
}

void TestSimMotion::groupAddressesMoveTheirAxes() {
    QFETCH(QByteArray, address);
    QFETCH(QList<int>, moved);
    InProcessBus sim("1-4 tarvex");
    QVERIFY(sim.send("3 " + address + " nm").isEmpty());
    QVERIFY(sim.send(address + " np").isEmpty()); // a group cannot answer
    sim.wait(1000);
    for (int axis = 1; axis <= 4; ++axis)
        QCOMPARE(sim.position(axis), moved.contains(axis) ? 3.0 : 0.0);
}

void TestSimMotion::relativeMoveAddsToRunningTarget() {
    InProcessBus sim("1 tarvex");
    sim.send("10 1 nm");
    sim.wait(200);
    sim.send("5 1 nr");
    sim.wait(3000);
    QCOMPARE(sim.position(1), 15.0);
}

void TestSimMotion::switchedOffAxisRefusesMotion() {
    InProcessBus sim("1 tarvex");
    sim.send("0 1 setaxis");
    QCOMPARE(sim.ask(" 1 getaxis"), QStringLiteral("0"));
    sim.send("5 1 nm");
    QVERIFY(!sim.moving(1));
    QCOMPARE(sim.ask(" 1 gne"), QStringLiteral("1004"));
    sim.send(" 1 nclear");
    sim.send("1 1 setaxis");
    sim.send("5 1 nm");
    QVERIFY(sim.moving(1));
}

TARVEX_TEST_GUILESS_MAIN(TestSimMotion)
#include "tst_simmotion.moc"
