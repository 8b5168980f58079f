/*
 * Checks how the idle check reads a status reply, and how a survey of the present axes goes
 * against a scripted TCP controller. Each survey test connects to a `ScriptedPeer`, marks axes
 * present in `TestLink()`, and calls `SurveyAxesIdle`. It then checks `allIdle`, `anyAnswer` and
 * `lastReadable`, and in one test what went over the wire.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "poll/allidle.h"
#include "testprogram.h"

#include <QTest>

class TestAllIdle : public QObject {
    Q_OBJECT
private slots:
    // Link and log are reset before and after every test, so axes marked present or lines sent in
    // one test never reach the next.
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }

    void busyReply_data();
    void busyReply();
    void surveyStopsAtFirstBusyAxis();
    void silentControllerIsNeverIdle();
    void lastReplyDecidesReadable();
};

void TestAllIdle::busyReply_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("busy");
    QTest::newRow("at rest") << "32" << false;
    QTest::newRow("moving") << "33" << true;
    QTest::newRow("padded") << "  0 \r" << false;
    // In these rows only odd numbers count as busy: 256 and 0 read as at rest, while 33 and 257
    // read as moving.
    QTest::newRow("only the low byte counts") << "256" << false;
    QTest::newRow("high bits with motion") << "257" << true;
    // A reply that is empty, not a number or negative counts as busy, so a bad answer never makes
    // the axes look idle.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("text") << "ERR" << true;
    QTest::newRow("negative") << "-1" << true;
}

void TestAllIdle::busyReply() {
    QFETCH(QString, reply);
    QFETCH(bool, busy);
    QCOMPARE(StatusReplyBusy(reply), busy);
}

void TestAllIdle::surveyStopsAtFirstBusyAxis() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        // Only the status question to axis 3 gets "1"; every other axis answers "0".
        return ScriptedPeer::Answer{line.startsWith(" 3 ") ? "1\r\n" : "0\r\n"};
    });
    QVERIFY(ConnectTo(peer));
    TLinkState &link = TestLink();
    // With axes 1, 3 and 5 present, the survey must stop at busy axis 3, so axis 5 is never asked;
    // `looked` is expected 3 times and `asked` 2 times.
    link.AxisPresent[1] = link.AxisPresent[3] = link.AxisPresent[5] = true;
    int looked = 0, asked = 0;
    const IdleSurvey survey = SurveyAxesIdle([&] { ++looked; }, [&] { ++asked; });
    QVERIFY(!survey.allIdle);
    QVERIFY(survey.anyAnswer);
    QVERIFY(survey.lastReadable);
    QCOMPARE(looked, 3);
    QCOMPARE(asked, 2);
    QCOMPARE(peer.received(), QByteArray(" 1 nst\r\n 3 nst\r\n"));
}

void TestAllIdle::silentControllerIsNeverIdle() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // Every question goes unanswered, so a controller that stays silent is never taken as idle.
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{}; });
    QVERIFY(ConnectTo(peer));
    TestLink().AxisPresent[2] = true;
    const IdleSurvey survey = SurveyAxesIdle();
    QVERIFY(!survey.allIdle);
    QVERIFY(!survey.anyAnswer);
    QVERIFY(!survey.lastReadable);
}

// The tableau's status step succeeds on the last reply alone: an answer from an
// earlier axis does not cover a silent later one; with no axis none was asked.
void TestAllIdle::lastReplyDecidesReadable() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        return ScriptedPeer::Answer{line.startsWith(" 1 ") ? "0\r\n" : QByteArray()};
    });
    QVERIFY(ConnectTo(peer));
    // With no axis present, the survey counts as idle, yet nothing was asked and no reply was
    // readable.
    const IdleSurvey nobody = SurveyAxesIdle();
    QVERIFY(nobody.allIdle && !nobody.anyAsked && !nobody.lastReadable);
    // Axis 1 answers "0" but axis 2 stays silent, so `anyAnswer` holds while `lastReadable` and
    // `allIdle` do not.
    TestLink().AxisPresent[1] = TestLink().AxisPresent[2] = true;
    const IdleSurvey survey = SurveyAxesIdle();
    QVERIFY(survey.anyAnswer);
    QVERIFY(!survey.lastReadable);
    QVERIFY(!survey.allIdle);
}

TARVEX_TEST_GUILESS_MAIN(TestAllIdle)
#include "tst_allidle.moc"
