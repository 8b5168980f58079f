#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/latereply.h"
#include "link/linereader.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate.h"
#include "link/outofstep.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

using Kind = ScriptedPeer::Kind;
Q_DECLARE_METATYPE(ScriptedPeer::Kind)
Q_DECLARE_METATYPE(AnswerKind)

namespace {
const QString Identity = "Tarvex2 2.14";

ScriptedPeer::Script replyWith(const QByteArray &bytes, int delayMs = 0, bool hangUp = false) {
    return [=](const QByteArray &) { return ScriptedPeer::Answer{bytes, delayMs, hangUp}; };
}

// A controller on axis 1 as a bus behind a slow gateway shows it: the first
// question ending in lateWord is answered lateMs late, and every reply behind
// it waits for it (the peer keeps its replies in order). The identify answers
// the identity, the status word "0", and every other question its own words,
// so a reply taken for another question's shows.
ScriptedPeer::Script lateOnce(const QByteArray &lateWord, int lateMs, const QByteArray &lateReply) {
    auto struck = std::make_shared<bool>(false);
    return [=](const QByteArray &line) {
        const bool late = line.endsWith(' ' + lateWord) && !std::exchange(*struck, true);
        QByteArray reply = "own" + line;
        if (line.endsWith(" nidentify"))
            reply = Identity.toLatin1();
        else if (line.endsWith(" nst"))
            reply = "0";
        if (late)
            reply = lateReply;
        return ScriptedPeer::Answer{reply + "\r\n", late ? lateMs : 0};
    };
}

QByteArray debugLogOf(const QTemporaryDir &dir) {
    CloseDebugLog();
    QFile log(dir.filePath("debug.txt"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }

    void wireFormat_data();
    void wireFormat();
    void replies_data();
    void replies();
    void lateReplyIsNeverTheNextAnswer_data();
    void lateReplyIsNeverTheNextAnswer();
    void identifyAskedEarlierIsCounted_data();
    void identifyAskedEarlierIsCounted();
    void slowLinkWaitsLonger();
    void unaskedLineIsNoAnswer();
    void answerSaysWhetherThereWasOne_data();
    void answerSaysWhetherThereWasOne();
    void babblingPeerCannotHoldTheLink();
    void longWorkWaitsOutALateReplyWithEventsGoingOn();
    void overlongLineIsCapped_data() { transports(); }
    void overlongLineIsCapped();
    void notConnectedSendsNothing();
    void waitForZero();

private:
    void transports();
};

void TestExchange::transports() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("tcp") << Kind::Tcp;
    QTest::newRow("pty") << Kind::Pty;
}

void TestExchange::wireFormat_data() {
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("comma becomes point") << "1,5"
                                         << "nm" << 2 << QByteArray("1.5 2 nm\r\n");
    QTest::newRow("no parameters: leading space") << ""
                                                  << "np" << 1 << QByteArray(" 1 np\r\n");
    QTest::newRow("several parameters") << "5 1 -7"
                                        << "nr" << 3 << QByteArray("5 1 -7 3 nr\r\n");
    QTest::newRow("group address") << "2"
                                   << "nm" << -5 << QByteArray("2 -5 nm\r\n");
    QTest::newRow("raw line on axis 0") << "1 np"
                                        << "ignored" << 0 << QByteArray("1 np\r\n");
    QTest::newRow("empty raw line doubles") << ""
                                            << "" << 0 << QByteArray("\r\n\r\n");
    QTest::newRow("stop character") << "\x03"
                                    << "" << 0 << QByteArray("\x03\r\n");
}

void TestExchange::wireFormat() {
    QFETCH(QString, params);
    QFETCH(QString, command);
    QFETCH(int, axis);
    QFETCH(QByteArray, wire);
    ScriptedPeer peer(Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    QElapsedTimer clock;
    clock.start();
    Send(params, command, axis);
    QVERIFY2(clock.elapsed() < ReplyTimeoutMs, "nothing is read without an awaited reply");
    QVERIFY(peer.waitForTail(wire, 2000));
    QCOMPARE(peer.received(), wire);
}

void TestExchange::replies_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("hadQuote");

    for (Kind kind : {Kind::Tcp, Kind::Pty}) {
        const char *k = kind == Kind::Tcp ? "tcp" : "pty";
        QTest::addRow("%s: reply", k) << kind << QByteArray("12.500000\r\n") << false << "12.500000"
                                      << LinkError::Ok << false;
        QTest::addRow("%s: empty reply line", k)
            << kind << QByteArray("\r\n") << false << "" << LinkError::Ok << false;
        QTest::addRow("%s: quoted reply", k) << kind << QByteArray("\"Tarvex-NT\"\r\n") << false
                                             << "Tarvex-NT" << LinkError::Ok << true;
        QTest::addRow("%s: binary garbage", k)
            << kind << QByteArray("\0\xfe\x01z\r\n", 6) << false
            << QString::fromLatin1(QByteArray("\0\xfe\x01z", 4)) << LinkError::Ok << false;
        QTest::addRow("%s: no reply", k)
            << kind << QByteArray() << false << "" << LinkError::TimedOut << false;
        QTest::addRow("%s: hang-up mid-line", k)
            << kind << QByteArray("12.5") << true << "" << LinkError::PeerClosed << false;
    }
}

void TestExchange::replies() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, answer);
    QFETCH(bool, hangUp);
    QFETCH(QString, reply);
    QFETCH(int, error);
    QFETCH(bool, hadQuote);
    ScriptedPeer peer(kind);
    peer.setScript(replyWith(answer, 0, hangUp));
    QVERIFY(ConnectTo(peer));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Query("", "np", 1).text(), reply);
    QCOMPARE(Link.LastError, error);
    QCOMPARE(Link.ReplyHadQuote, hadQuote);
    // The wait is bounded by the reply timeout whatever the peer does.
    QVERIFY(clock.elapsed() < 5 * ReplyTimeoutMs);
    if (error == LinkError::TimedOut)
        QVERIFY(clock.elapsed() >= ReplyTimeoutMs - 5);
}

void TestExchange::lateReplyIsNeverTheNextAnswer_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("lateMs");
    for (int lateMs : {200, 300, 600, 1200, 3000})
        QTest::addRow("tcp: %d ms", lateMs) << Kind::Tcp << lateMs;
    QTest::addRow("pty: 300 ms") << Kind::Pty << 300;
}

// The answer to "np" comes lateMs after it was asked, and the replies behind it
// wait for it. The questions after it get their own answers or none, never
// another's: one that cannot be proven to get its own is not even asked. The
// late reply is discarded (in the debug log) and said once.
void TestExchange::lateReplyIsNeverTheNextAnswer() {
    QFETCH(Kind, kind);
    QFETCH(int, lateMs);
    QTemporaryDir logDir;
    QVERIFY(OpenDebugLog(logDir.path()));
    DebugLog.DebugOn = true;
    LateRepliesSaid late;
    ScriptedPeer peer(kind);
    peer.setScript(lateOnce("np", lateMs, "12.500000"));
    QVERIFY(ConnectScanned(peer, 1, Identity));

    const Answer first = Query("", "np", 1);
    QCOMPARE(first.kind(), AnswerKind::NoAnswer);
    QCOMPARE(first.text(), QString());
    QVERIFY(Link.OutOfStep);
    QDeadlineTimer deadline(lateMs + 10000);
    int asked = 0;
    std::optional<Answer> own;
    while (!own && !deadline.hasExpired()) {
        const QString question = QString("q%1").arg(++asked);
        const Answer answer = Query("", question, 1);
        if (answer) {
            QCOMPARE(answer.text(), "own 1 " + question);
            own = answer;
        } else {
            QCOMPARE(answer.kind(), AnswerKind::NoAnswer);
            QVERIFY2(!peer.received().contains(" 1 " + question.toLatin1() + "\r\n"),
                     "a question without proof is not asked");
        }
    }
    QVERIFY(own);
    QVERIFY(!Link.OutOfStep);
    QCOMPARE(late.said.size(), 1);
    QCOMPARE(late.said[0].question, QString("1 np"));
    QVERIFY(late.said[0].afterMs >= lateMs - 5);
    QVERIFY(debugLogOf(logDir).contains("  discarded >12.500000<"));
}

void TestExchange::identifyAskedEarlierIsCounted_data() {
    QTest::addColumn<int>("lateMs");
    for (int lateMs : {300, 600, 1200})
        QTest::addRow("%d ms", lateMs) << lateMs;
}

// An identify answered late reads exactly as the identify the link would ask
// to prove where the replies stand. It is counted as owed, so the next answer
// is never that identity.
void TestExchange::identifyAskedEarlierIsCounted() {
    QFETCH(int, lateMs);
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript(lateOnce("nidentify", lateMs, Identity.toLatin1()));
    QVERIFY(ConnectScanned(peer, 1, Identity));
    QCOMPARE(Query("", "nidentify", 1).kind(), AnswerKind::NoAnswer);
    QDeadlineTimer deadline(lateMs + 10000);
    std::optional<Answer> own;
    while (!own && !deadline.hasExpired()) {
        if (const Answer answer = Query("", "gnv", 1))
            own = answer;
    }
    QVERIFY(own);
    QCOMPARE(own->text(), QString("own 1 gnv"));
}

// A link whose replies all come 400 ms late waits longer once it has seen one,
// says so, and its questions then get their answers.
void TestExchange::slowLinkWaitsLonger() {
    LateRepliesSaid late;
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        return ScriptedPeer::Answer{
            (line.endsWith(" nidentify") ? Identity.toLatin1() : "own" + line) + "\r\n", 400};
    });
    QVERIFY(ConnectScanned(peer, 1, Identity));
    QCOMPARE(Query("", "gnv", 1).kind(), AnswerKind::NoAnswer);
    SettleLettingEventsThrough();
    QVERIFY(!Link.OutOfStep);
    QCOMPARE(late.said.size(), 1);
    QVERIFY(late.said[0].newTimeoutMs >= 500);
    QVERIFY(late.said[0].newTimeoutMs <= LongestReplyTimeoutMs);
    QCOMPARE(Link.ReplyWaitMs, late.said[0].newTimeoutMs);
    QVERIFY(LateReplyNote(late.said[0]).endsWith("from now on."));
    QCOMPARE(Query("", "gna", 1).text(), QString("own 1 gna"));
    // A new connection starts again from the settings' timeout.
    CloseLink();
    QVERIFY(ConnectScanned(peer, 1, Identity));
    QCOMPARE(Link.ReplyWaitMs, ReplyTimeoutMs);
}

// In step, a line that nothing asked for (a surplus, a reply later than the
// link keeps count) is never the next question's answer.
void TestExchange::unaskedLineIsNoAnswer() {
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript(lateOnce("none", 0, {}));
    QVERIFY(ConnectScanned(peer, 1, Identity));
    peer.push("stray\r\n");
    QTest::qWait(50);
    QCOMPARE(Query("", "gnv", 1).text(), QString("own 1 gnv"));
    QVERIFY(!Link.OutOfStep);
}

void TestExchange::answerSaysWhetherThereWasOne_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("a reply") << QByteArray("7\r\n") << false << true << AnswerKind::Answered << "7";
    QTest::newRow("an empty reply line is an answer")
        << QByteArray("\r\n") << false << true << AnswerKind::Answered << "";
    QTest::newRow("silence") << QByteArray() << false << true << AnswerKind::NoAnswer << "";
    QTest::newRow("hang-up") << QByteArray() << true << true << AnswerKind::LinkLost << "";
    QTest::newRow("not connected")
        << QByteArray("7\r\n") << false << false << AnswerKind::NotConnected << "";
}

void TestExchange::answerSaysWhetherThereWasOne() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, hangUp);
    QFETCH(bool, connected);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, text);
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript(replyWith(answer, 0, hangUp));
    QVERIFY(ConnectTo(peer));
    TestLink().Connected = connected;
    const Answer reply = Query("", "gne", 3);
    QCOMPARE(reply.kind(), kind);
    QCOMPARE(bool(reply), kind == AnswerKind::Answered);
    QCOMPARE(reply.text(), text);
    if (!connected) {
        QTest::qWait(50);
        QCOMPARE(peer.received(), QByteArray());
    }
}

// A peer that never falls silent after a timeout delays the next question by a
// bounded time, and the question then goes out.
void TestExchange::babblingPeerCannotHoldTheLink() {
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript([](const QByteArray &line) {
        return ScriptedPeer::Answer{line.endsWith(" nidentify") ? Identity.toLatin1() + "\r\n"
                                                                : QByteArray()};
    });
    QVERIFY(ConnectScanned(peer, 1, Identity));
    QCOMPARE(Query("", "np", 1).kind(), AnswerKind::NoAnswer);
    std::thread babble([&peer] {
        for (int i = 0; i < 150; ++i) { // 1.5 s of chatter
            peer.push("noise\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    QElapsedTimer clock;
    clock.start();
    (void)Query("", "nst", 1);
    const qint64 took = clock.elapsed();
    babble.join();
    QVERIFY(peer.received().contains(" 1 nst\r\n"));
    QVERIFY2(took < 1000, qPrintable(QString("%1 ms").arg(took)));
}

void TestExchange::overlongLineIsCapped() {
    QFETCH(Kind, kind);
    ScriptedPeer peer(kind);
    // Without its line end a flood is no answer; with it, the answer is cut.
    peer.setScript(replyWith(QByteArray(20000, 'x')));
    QVERIFY(ConnectTo(peer));
    QCOMPARE(Query("", "np", 1).kind(), AnswerKind::NoAnswer);
    QCOMPARE(Link.LastError, LinkError::TimedOut);
    CloseLink();
    peer.setScript(replyWith(QByteArray(20000, 'y') + "\r\n"));
    QVERIFY(ConnectTo(peer));
    const QString reply = Query("", "np", 1).text();
    QCOMPARE(reply, QString(LineReader::MaxLineBytes, 'y'));
    QCOMPARE(Link.LastError, LinkError::Ok);
}

void TestExchange::notConnectedSendsNothing() {
    ScriptedPeer peer(Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    TestLink().Connected = false;
    QCOMPARE(Query("", "np", 1).kind(), AnswerKind::NotConnected);
    Send("", "nst", 1);
    SendStopCharacter();
    QTest::qWait(50);
    QCOMPARE(peer.received(), QByteArray());
}

void TestExchange::waitForZero() {
    ScriptedPeer peer(Kind::Tcp);
    int answered = 0;
    peer.setScript([&answered](const QByteArray &) {
        ++answered;
        return ScriptedPeer::Answer{"13\r\n"};
    });
    QVERIFY(ConnectTo(peer));
    QVERIFY(!WaitForZero("gne", 1));
    QCOMPARE(peer.received().count(" 1 gne\r\n"), 31);

    answered = 0;
    peer.setScript([&answered](const QByteArray &) {
        return ScriptedPeer::Answer{++answered < 3 ? "7\r\n" : " 0 \r\n"};
    });
    QVERIFY(WaitForZero("ge", 0));
    QCOMPARE(answered, 3);
    QVERIFY(peer.received().endsWith("ge\r\nge\r\nge\r\n"));

    // A silent controller costs one timeout, not 31.
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{}; });
    const QByteArray before = peer.received();
    QVERIFY(!WaitForZero("gne", 2));
    QTest::qWait(50);
    QCOMPARE(peer.received().mid(before.size()), QByteArray(" 2 gne\r\n"));
}

// Long work settles before its question with events going on: a timer keeps
// ticking through the quiet wait, the late reply is thrown away, and the
// question that follows gets its own answer without a settle of its own.
void TestExchange::longWorkWaitsOutALateReplyWithEventsGoingOn() {
    ScriptedPeer peer(Kind::Tcp);
    peer.setScript(lateOnce("np", 600, "late"));
    QVERIFY(ConnectScanned(peer, 1, Identity));
    QCOMPARE(Query("", "np", 1).kind(), AnswerKind::NoAnswer);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    SettleLettingEventsThrough();
    QVERIFY(!Link.OutOfStep);
    QVERIFY2(ticks >= 3, qPrintable(QString("%1 ticks").arg(ticks)));
    QCOMPARE(Query("", "gnv", 1).text(), QString("own 1 gnv"));
}

TARVEX_TEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
