#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/identify.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

namespace {
// Opens the link to a simulator with the given bus and scans it.
bool scan(const SimProcess &sim, const ScanProgress &progress = {}) {
    sim.useTcp();
    TestLink().LastAxis = Link.LastController;
    return OpenLink(progress);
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
    void lateIdentityIsNoPhantom_data();
    void lateIdentityIsNoPhantom();
    void silentAddressesCostTheirTimeouts_data();
    void silentAddressesCostTheirTimeouts();
    void singleAxisTypeAsksOnlyAxisOne();
    void slowBusIsFoundOnceTheLinkWaitsLonger();
    void cancelKeepsAxesAskedSoFar();
    void rescanOverPtyFindsTheSameBus();
    void closedLoopOption();
    void serialNumberIsReadAndItsSurplusAnswersNothing();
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
    // Axis 1 answers every question 250 ms late: its late identity is never
    // taken for axis 2's, and once the link waits longer it answers in time.
    QTest::newRow("an axis always late") << "1 kalvion delay=250;3 tarvex"
                                         << "tarvex" << QList<int>{1, 3} << 16 << true << 125;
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
    QCOMPARE(PresentAxes(), axes);
    QCOMPARE(Link.AxisCount, axes.size());
    QCOMPARE(Link.LastAxis, lastAxis);
    QCOMPARE(Link.MixedControllers, mixed);
    QCOMPARE(Link.PollInterval, poll);
}

// Every reply 250 ms late: the scan never places a late identity on the next
// address, and the link, waiting longer once it saw one, finds the bus.
void TestIdentify::slowBusIsFoundOnceTheLinkWaitsLonger() {
    SimProcess sim({"--axes", "1-3 tarvex delay=250"});
    QVERIFY(sim.started());
    TestLink().LastController = 5;
    QVERIFY(scan(sim));
    QCOMPARE(PresentAxes(), (QList<int>{1, 2, 3}));
    QVERIFY(Link.ReplyWaitMs > 250);
}

void TestIdentify::lateIdentityIsNoPhantom_data() {
    QTest::addColumn<int>("lateMs");
    for (int lateMs : {200, 300, 600, 1200, 3000})
        QTest::addRow("%d ms", lateMs) << lateMs;
}

// On a bus of axes 1 and 3, axis 1's first identity comes lateMs late and
// every reply behind it waits for it. The scan never finds 2 or 4, and what it
// finds is there. An identity later than the whole scan is found (and said) by
// the rescan after it.
void TestIdentify::lateIdentityIsNoPhantom() {
    QFETCH(int, lateMs);
    LateRepliesSaid late;
    SimProcess sim({"--axes", QString("1 tarvex-nt late=nidentify:%1;3 tarvex-nt").arg(lateMs)});
    QVERIFY(sim.started());
    TestLink().LastController = 4;
    QElapsedTimer clock;
    clock.start();
    scan(sim);
    const QList<int> found = PresentAxes();
    const bool onlyThere =
        std::all_of(found.cbegin(), found.cend(), [](int axis) { return axis == 1 || axis == 3; });
    QVERIFY2(onlyThere, qPrintable(QString("found %1 axes").arg(found.size())));
    if (found != QList<int>{1, 3}) {
        QCOMPARE(found, QList<int>{});
        QTest::qWait(int(std::max<qint64>(0, lateMs + 300 - clock.elapsed())));
        TestLink().LastAxis = 4;
        QVERIFY(RescanLink());
    }
    QCOMPARE(PresentAxes(), (QList<int>{1, 3}));
    QCOMPARE(Link.IdentifyReply[1], QString("Tarvex2 2.14"));
    QCOMPARE(late.said.size(), 1);
    QVERIFY2(late.said[0].question.endsWith("nidentify"), qPrintable(late.said[0].question));
}

void TestIdentify::silentAddressesCostTheirTimeouts_data() {
    QTest::addColumn<QList<int>>("answering");
    QTest::addColumn<QStringList>("wire");
    QTest::newRow("silent bus") << QList<int>{}
                                << QStringList{"1 nidentify", "2 nidentify", "3 nidentify",
                                               "4 nidentify"};
    QTest::newRow("gaps") << QList<int>{1, 3} << QStringList{"1 nidentify", "2 nidentify", "1 nst",
                                                             "3 nidentify", "4 nidentify", "1 nst"};
}

// Where nothing answered at all, nothing is asked beyond the identities. After
// a silent address on a bus with answers, one status word of an axis found
// proves that no late identity is on its way.
void TestIdentify::silentAddressesCostTheirTimeouts() {
    QFETCH(QList<int>, answering);
    QFETCH(QStringList, wire);
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([answering](const QByteArray &line) {
        const int axis = line.split(' ').first().toInt();
        if (!answering.contains(axis))
            return ScriptedPeer::Answer{};
        return ScriptedPeer::Answer{line.endsWith(" nst") ? "0\r\n" : "Tarvex2 2.14\r\n"};
    });
    PointLinkAt(peer);
    TestLink().LastAxis = 4;
    QCOMPARE(OpenLink(), !answering.isEmpty());
    QCOMPARE(PresentAxes(), answering);
    QVERIFY(peer.waitForTail(wire.last().toLatin1() + "\r\n", 2000));
    QCOMPARE(QString::fromLatin1(peer.received()).split("\r\n", Qt::SkipEmptyParts), wire);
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
    QCOMPARE(PresentAxes(), (QList<int>{1, 2}));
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
    QCOMPARE(PresentAxes(), (QList<int>{2}));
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

// The controller sends more lines with its serial number: none of them is the
// answer to the question after it.
void TestIdentify::serialNumberIsReadAndItsSurplusAnswersNothing() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        if (line == "1 nidentify")
            return ScriptedPeer::Answer{"Kalvion 4.2\r\n"};
        if (line == "getserialno")
            return ScriptedPeer::Answer{"K-778\r\nK-778\r\nrev 3\r\n"};
        const bool zero = line.endsWith(" gne") || line.endsWith(" nst");
        return ScriptedPeer::Answer{zero ? "0\r\n" : ""};
    });
    PointLinkAt(peer);
    TestLink().LastAxis = 2;
    QVERIFY(OpenLink());
    ReadSerialNumber();
    QCOMPARE(Link.SerialNumber, QString("K-778"));
    QCOMPARE(Query("", "gne", 1).text(), QString("0"));
}

TARVEX_TEST_GUILESS_MAIN(TestIdentify)
#include "tst_identify.moc"
