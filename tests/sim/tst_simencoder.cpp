// The encoder sample "a" follows the simulated motion: one turn of the
// sine/cosine phase per signal period, near full scale.

#include "simharness.h"
#include "testprogram.h"

#include <QTest>

class TestSimEncoder : public QObject {
    Q_OBJECT
private slots:
    void sampleFollowsThePosition_data();
    void sampleFollowsThePosition();
    void axisWithoutEncoderReadsZero();
};

void TestSimEncoder::sampleFollowsThePosition_data() {
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QByteArray>("move");
    QTest::addColumn<QString>("sample");
    // The axis starts at rest in the middle of 100 mm: a whole number of periods.
    QTest::newRow("at rest") << QByteArray() << QByteArray() << "0 30000";
    QTest::newRow("quarter period") << QByteArray() << QByteArray("0.005") << "30000 0";
    QTest::newRow("half period backwards") << QByteArray() << QByteArray("-0.01") << "0 -30000";
    QTest::newRow("three quarters of 1 mm") << QByteArray("1") << QByteArray("0.75") << "-30000 0";
}

void TestSimEncoder::sampleFollowsThePosition() {
    QFETCH(QByteArray, period);
    QFETCH(QByteArray, move);
    QFETCH(QString, sample);
    InProcessBus sim("1 tarvex-nt options=4");
    if (!period.isEmpty())
        QVERIFY(sim.send(period + " 1 setclperiod").isEmpty());
    if (!move.isEmpty()) {
        QVERIFY(sim.send(move + " 1 nr").isEmpty());
        sim.wait(2000);
        QVERIFY(!sim.moving(1));
    }
    QCOMPARE(sim.ask(" 1 a"), sample);
}

void TestSimEncoder::axisWithoutEncoderReadsZero() {
    InProcessBus sim("1 tarvex-nt");
    QVERIFY(sim.send("0.005 1 nr").isEmpty());
    sim.wait(1000);
    QCOMPARE(sim.ask(" 1 a"), QString("0 0"));
}

TARVEX_TEST_GUILESS_MAIN(TestSimEncoder)
#include "tst_simencoder.moc"
