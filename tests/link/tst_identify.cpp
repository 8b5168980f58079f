#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/identify.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "simprocess.h"

#include <QTest>

namespace {
// Opens the link to a simulator with the given bus and scans it.
bool scan(const SimProcess &sim, const ScanProgress &progress = {}) {
    sim.useTcp();
    TestLink().LastAxis = Link.LastController;
    return OpenLink(progress);
}

QList<int> presentAxes() {
    QList<int> axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (Link.AxisPresent[axis])
            axes << axis;
    }
    return axes;
}
} // namespace

class TestIdentify : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetLinkAndLog();
        QVERIFY(LoadControllerList(SourceDataDir()));
    }
    void cleanup() { ResetLinkAndLog(); }

    void busScan_data();
    void busScan();
    void singleAxisTypeAsksOnlyAxisOne();
    void everyAnswerLateFindsNobody();
    void cancelKeepsAxesAskedSoFar();
    void rescanOverPtyFindsTheSameBus();
    void closedLoopOption();
    void serialNumberIsReadAndDrained();
};

void TestIdentify::busScan_data() {
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("axes");
    QTest::addColumn<int>("lastAxis");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<int>("poll");

    QTest::newRow("demo bus") << ""
                              << "tarvex-nt" << QList<int>{1, 2, 3} << 16 << false << 125;
    QTest::newRow("orvan answers on 1 and 2") << "1 orvan"
                                              << "orvan" << QList<int>{1, 2} << 2 << false << 200;
    QTest::newRow("mixed types") << "1 tarvex;4 tarvex-nt"
                                 << "tarvex" << QList<int>{1, 4} << 16 << true << 125;
    QTest::newRow("same type, other firmware")
        << "1 kalvion;2 kalvion identify=\"Kalvion 4.3\""
        << "kalvion" << QList<int>{1, 2} << 16 << true << 125;
    QTest::newRow("upper-case reply with version")
        << "7 tarvex identify=\"TARVEX 9.99\""
        << "tarvex" << QList<int>{7} << 16 << false << 125;
    QTest::newRow("not in the list") << "2 tarvex identify=\"Mystery 1.0\""
                                     << "unknown" << QList<int>{2} << 16 << false << 125;
    // Axis 1's identity arrives after its timeout: axis 1 is absent, and its
    // late reply is not taken for axis 2's.
    QTest::newRow("late answer is no answer") << "1 kalvion delay=250;3 tarvex"
                                              << "tarvex" << QList<int>{3} << 16 << false << 125;
}

void TestIdentify::busScan() {
    QFETCH(QString, bus);
    QFETCH(QString, type);
    QFETCH(QList<int>, axes);
    QFETCH(int, lastAxis);
    QFETCH(bool, mixed);
    QFETCH(int, poll);
    SimProcess sim(bus.isEmpty() ? QStringList{} : QStringList{"--axes", bus});
    QVERIFY(sim.started());
    QVERIFY(scan(sim));
    QVERIFY(Link.Connected);
    QCOMPARE(Link.Controller.shownWord(), type);
    QCOMPARE(presentAxes(), axes);
    QCOMPARE(Link.AxisCount, axes.size());
    QCOMPARE(Link.LastAxis, lastAxis);
    QCOMPARE(Link.MixedControllers, mixed);
    QCOMPARE(Link.PollInterval, poll);
}

void TestIdentify::everyAnswerLateFindsNobody() {
    SimProcess sim({"--axes", "1-3 tarvex delay=250"});
    QVERIFY(sim.started());
    TestLink().LastController = 5;
    QVERIFY(!scan(sim));
    QCOMPARE(presentAxes(), QList<int>{});
}

void TestIdentify::singleAxisTypeAsksOnlyAxisOne() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        return ScriptedPeer::Answer{line == "1 nidentify" ? "Dravik 1.10\r\n" : ""};
    });
    PointLinkAt(peer);
    TestLink().LastAxis = 16;
    QVERIFY(OpenLink());
    QCOMPARE(Link.AxisCount, 1);
    QCOMPARE(Link.LastAxis, 1);
    QCOMPARE(peer.received(), QByteArray("1 nidentify\r\n"));
}

void TestIdentify::cancelKeepsAxesAskedSoFar() {
    SimProcess sim;
    int asked = 0;
    ScanProgress progress;
    progress.step = [&asked](int axis) { asked = axis; };
    progress.cancelled = [&asked] { return asked >= 2; };
    QVERIFY(scan(sim, progress));
    QCOMPARE(asked, 2);
    QCOMPARE(presentAxes(), (QList<int>{1, 2}));
}

void TestIdentify::rescanOverPtyFindsTheSameBus() {
    SimProcess sim({"--axes", "2 dravik"});
    sim.usePty();
    TestLink().LastAxis = 1;
    QVERIFY(!OpenLink());
    QVERIFY(Link.LinkOpen);
    QVERIFY(!Link.Connected);
    TestLink().LastAxis = 3;
    TestLink().FailPort = true;
    QVERIFY(RescanLink());
    QVERIFY(Link.Connected);
    QCOMPARE(Link.Controller.shownWord(), QString("dravik"));
    QCOMPARE(presentAxes(), (QList<int>{2}));
}

void TestIdentify::closedLoopOption() {
    SimProcess sim({"--axes", "1 tarvex-nt;2 tarvex-nt options=5;3 tarvex-nt options=2"});
    QVERIFY(scan(sim));
    QVERIFY(LoadCommandTable(SourceDataDir(), Link.ControllerDir));
    QVERIFY(DetectClosedLoop(2));
    QCOMPARE(Link.ClosedLoop[1], false);
    QCOMPARE(Link.ClosedLoop[2], true);
    QCOMPARE(Link.ClosedLoop[3], false);

    CommandTable.clear(); // without the closed-loop commands nothing is asked
    TestLink().ClosedLoop[2] = true;
    QVERIFY(!DetectClosedLoop(2));
    QCOMPARE(Link.ClosedLoop[2], false);
}

void TestIdentify::serialNumberIsReadAndDrained() {
    SimProcess sim({"--axes", "1 kalvion serial=K-778 extra=3"});
    QVERIFY(scan(sim));
    ReadSerialNumber();
    QCOMPARE(Link.SerialNumber, QString("K-778"));
    QCOMPARE(Query("", "gne", 1).text(),
             QString("0")); // the extra copies did not reach this exchange
}

QTEST_GUILESS_MAIN(TestIdentify)
#include "tst_identify.moc"
