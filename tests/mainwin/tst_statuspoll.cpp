/*
 * Tests the main window's periodic axis poll against scripted controllers whose script maps the
 * last word of each received line to a fixed reply. Each test calls the poll functions directly,
 * then checks three things: the returned readings, the shared MainStatus and Link state, and the
 * exact bytes the peer received. init resets link, log, units and MainStatus and selects
 * "tarvex-nt" before every row, so no test inherits another's state. The later tests drive
 * PollCycle and SettlePollTimer in a loop as the window would, to cover late replies, a lost
 * connection and a simulated move.
 */
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "link/outofstep.h"
#include "linkfixture.h"
#include "mainwin/axiscommands.h"
#include "poll/mainstatus.h"
#include "poll/pollcycle.h"
#include "poll/pollsettle.h"
#include "poll/pollsteps.h"
#include "poll/statelamp.h"
#include "simprocess.h"
#include "testprogram.h"
#include "units/unitstate.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {
using Replies = QMap<QByteArray, QByteArray>;

// A controller that answers each command word (the last word of the line) with
// a fixed reply line; words without a reply stay unanswered.
struct Controller {
    // The peer records every byte it receives, which the tests compare against the exact question
    // lines, leading blank and CRLF included.
    std::unique_ptr<ScriptedPeer> peer = std::make_unique<ScriptedPeer>(ScriptedPeer::Kind::Tcp);

    explicit Controller(const Replies &replies) {
        // The reply map is captured by value, so the script keeps working after the constructor's
        // argument is gone.
        peer->setScript([replies](const QByteArray &line) {
            // The word is whatever follows the last blank: " 2 np" gives "np", and a line without
            // a blank is taken whole.
            const QByteArray word = line.split(' ').last();
            if (!replies.contains(word))
                return ScriptedPeer::Answer{};
            // Each reply gets its CRLF terminator here, so the rows only give the bare text.
            return ScriptedPeer::Answer{replies[word] + "\r\n"};
        });
    }
    bool connect() { return ConnectTo(*peer); }
    // This only proves the line arrived somewhere in the stream, not where, for checks where the
    // order of questions does not matter.
    bool sent(const QByteArray &line) const { return peer->received().contains(line + "\r\n"); }
};

// Marks rows in axisError_data whose cfEnabled or cfColour must come back as an empty optional;
// the checks further down map an empty optional to this value before comparing.
constexpr int UnsetCf = -1;
} // namespace

class TestStatusPoll : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, so each row starts from a fresh link, log, units and MainStatus.
    void init() {
        ResetLinkAndLog();
        ResetUnits();
        MainStatus = TMainStatus{};
        // Default type for every test; axisError switches it per row.
        SetShippedControllerType("tarvex-nt");
    }
    void cleanup() { ResetLinkAndLog(); }

    void position_data();
    void position();
    void status_data();
    void status();
    void errorThirteenLoggedOnceUntilLineReset();
    void axisError_data();
    void axisError();
    void drainLeavesTheLinkInStep();
    void lateReplyIsNoOtherReading_data();
    void lateReplyIsNoOtherReading();
    void lostLinkFailsFastAndSlowsDown();
    void pollCycleShowsSimulatedMove();
};

void TestStatusPoll::position_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Only the 8-character reply reads as a position; shorter or longer text shows the hash mask
    // and is invalid.
    QTest::newRow("4 characters") << QByteArray("12.5") << 1.0 << "###########" << false;
    QTest::newRow("8 characters") << QByteArray("12.50000") << 1.0 << "+0012.500000" << true;
    // The factor is applied to the reply: -0.5 × 2 = -1.0, shown signed and zero-padded as
    // "-0001.000000".
    QTest::newRow("negative, factor 2") << QByteArray("-0.500000") << 2.0 << "-0001.000000" << true;
    QTest::newRow("long junk") << QByteArray("abcdefghij") << 1.0 << "###########" << false;
}

void TestStatusPoll::position() {
    QFETCH(QByteArray, reply);
    QFETCH(double, factor);
    Controller controller({{"np", reply}});
    QVERIFY(controller.connect());
    // PollPosition reads the scale factor of the axis it polls, so it is set on axis 2 before the
    // question goes out.
    SetScaleFactor(2, factor);
    const PositionReading reading = PollPosition(2, QLocale::c());
    QTEST(reading.text, "text");
    QTEST(reading.valid, "valid");
    // Exactly one question is sent, which shows a position poll asks nothing else, whatever the
    // reply.
    QCOMPARE(controller.peer->received(), QByteArray(" 2 np\r\n"));
}

void TestStatusPoll::status_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Qt::GlobalColor>("move");
    QTest::addColumn<bool>("moving");
    QTest::newRow("129 moving") << QByteArray("129") << true << Lamp::Red << true;
    QTest::newRow("32 at rest") << QByteArray("32") << true << Lamp::Lime << false;
    // The flag keeps the last valid word: a garbled reply must not release the buttons.
    QTest::newRow("garbled keeps moving") << QByteArray("1x") << false << Lamp::Grey << true;
}

void TestStatusPoll::status() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    Controller controller({{"nst", reply}});
    QVERIFY(controller.connect());
    // Presetting Moving to true lets the garbled row show that the flag keeps its previous value;
    // valid rows overwrite it.
    MainStatus.Moving = true;
    const StatusReading reading = PollStatus(1, NoErrorText);
    QCOMPARE(reading.ok, ok);
    QTEST(reading.move, "move");
    QTEST(MainStatus.Moving, "moving");
    // No error view is expected for these status words, and the next check confirms that no error
    // question was sent either.
    QVERIFY(!reading.error);
    QCOMPARE(controller.peer->received(), QByteArray(" 1 nst\r\n"));
}

// The panel keeps the error line; a standing error must not fill the history.
void TestStatusPoll::errorThirteenLoggedOnceUntilLineReset() {
    // With the status reply "4" the poll goes on to ask gme and getaxis, as the checks at the end
    // confirm; gme answers 13 on every call.
    Controller controller({{"nst", "4"}, {"gme", "13"}, {"getaxis", "0"}});
    QVERIFY(controller.connect());
    QString errorLine = NoErrorText;
    QStringList history;
    // Each call appends the reading's history and takes over the error line only when the reading
    // sets one, as the window's panel does.
    const auto poll = [&] {
        const StatusReading reading = PollStatus(1, errorLine);
        QVERIFY(reading.ok && reading.error);
        history += reading.error->history;
        // value_or keeps the current panel line when the reading leaves it unset.
        errorLine = reading.error->errorLine.value_or(errorLine);
        QCOMPARE(reading.error->cfColour, std::optional(Lamp::Red));
        QCOMPARE(reading.error->cfEnabled, std::optional(true));
    };
    poll();
    // The second poll sees the same error while the panel already shows it, so the history does
    // not grow.
    poll();
    const QString message = "Axis 1: Following error detected!";
    QCOMPARE(errorLine, message);
    QCOMPARE(history, QStringList{message});
    // Once the line is reset, the same standing error counts as new and is logged a second time.
    errorLine = NoErrorText; // double click on the error line
    poll();
    QCOMPARE(history, QStringList({message, message}));
    QVERIFY(controller.sent(" 1 gme"));
    QVERIFY(controller.sent(" 1 getaxis"));
}

void TestStatusPoll::axisError_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("gme");
    QTest::addColumn<QByteArray>("getaxis");
    QTest::addColumn<QString>("line");  // empty: unchanged
    QTest::addColumn<int>("cfEnabled"); // UnsetCf: unchanged
    QTest::addColumn<int>("cfColour");  // UnsetCf: unchanged
    QTest::addColumn<QByteArray>("alsoSent");
    const QByteArray none;
    // gme 20 has a known text; with getaxis "1" the view sets cfEnabled and colours it lime.
    QTest::newRow("20, drive on: AF lime but usable")
        << "tarvex-nt" << QByteArray("20") << QByteArray("1")
        << "Axis 1: Amplitude of the 1Vpp-Encoder to low!" << 1 << int(Lamp::Lime)
        << QByteArray(" 1 getaxis");
    // Number 5 has no text here: the line stays unchanged and no history is added, yet cfEnabled
    // comes back false with a lime colour.
    QTest::newRow("number without text, drive on")
        << "tarvex-nt" << QByteArray("5") << QByteArray("1") << "" << 0 << int(Lamp::Lime)
        << QByteArray(" 1 getaxis");
    // gme 0 ends the decoding after the first question, so getaxis is not asked and nothing else
    // is set.
    QTest::newRow("0 asks nothing more")
        << "tarvex-nt" << QByteArray("0") << QByteArray("0") << "" << UnsetCf << UnsetCf << none;
    // The non-numeric reply "E" is taken as 0 and ends the decoding the same way.
    QTest::newRow("not a number counts as 0")
        << "dravik" << QByteArray("E") << QByteArray("0") << "" << UnsetCf << UnsetCf << none;
    // An orvan controller is asked merrordecode with the number in front; the quoted reply loses
    // its quotes and follows "Axis 1 ". getaxis is not asked and the colour stays unset.
    QTest::newRow("orvan names the error")
        << "orvan" << QByteArray("13") << QByteArray("0") << "Axis 1 Following error" << 1
        << UnsetCf << QByteArray("13 merrordecode");
    // For orvan even 0 is passed to merrordecode, unlike the other types.
    QTest::newRow("orvan decodes 0 too")
        << "orvan" << QByteArray("0") << QByteArray("0") << "Axis 1 Following error" << 1 << UnsetCf
        << QByteArray("0 merrordecode");
}

void TestStatusPoll::axisError() {
    QFETCH(QString, type);
    QFETCH(QByteArray, gme);
    QFETCH(QByteArray, getaxis);
    QFETCH(QString, line);
    QFETCH(int, cfEnabled);
    QFETCH(int, cfColour);
    QFETCH(QByteArray, alsoSent);
    SetShippedControllerType(type);
    Controller controller(
        {{"gme", gme}, {"getaxis", getaxis}, {"merrordecode", "\"Following error\""}});
    QVERIFY(controller.connect());

    const AxisErrorView view = DecodeAxisError(1, NoErrorText);
    QCOMPARE(view.errorLine.value_or(QString()), line);
    // The history holds the error line exactly when a line is set, and stays empty otherwise.
    QCOMPARE(view.history, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(view.cfEnabled.has_value(), cfEnabled != UnsetCf);
    if (view.cfEnabled)
        QCOMPARE(int(*view.cfEnabled), cfEnabled);
    // Folds an unset colour into UnsetCf so that one comparison covers both cases.
    QCOMPARE(view.cfColour ? int(*view.cfColour) : UnsetCf, cfColour);
    // gme is always the first question, optionally followed by one more line; nothing else may go
    // out.
    QByteArray expected = " 1 gme\r\n";
    if (!alsoSent.isEmpty())
        expected += alsoSent + "\r\n";
    QCOMPARE(controller.peer->received(), expected);
}

// After a failed step the link proves, with events let through, where the
// replies stand: the next tick's question then goes out at once instead of
// holding the window while the link settles.
void TestStatusPoll::drainLeavesTheLinkInStep() {
    // Only nidentify is answered, so the position question fails and the link marks itself out of
    // step.
    Controller controller({{"nidentify", "Tarvex2 2.14"}});
    QVERIFY(controller.connect());
    // Axis 1 is marked present with a known identity, so the link can ask nidentify and compare
    // the reply to prove where the replies stand.
    TestLink().AxisPresent[1] = true;
    TestLink().IdentifyReply[1] = "Tarvex2 2.14";
    QVERIFY(!PollPosition(1).valid);
    QVERIFY(Link.OutOfStep);
    QTimer timer;
    timer.setInterval(Link.PollInterval);
    // Passing false reports a failed step, which makes the settle drain the link with events
    // processed until it is back in step.
    SettlePollTimer(&timer, false);
    QVERIFY(!Link.OutOfStep);
}

void TestStatusPoll::lateReplyIsNoOtherReading_data() {
    QTest::addColumn<QByteArray>("lateWord");
    QTest::addColumn<int>("lateMs");
    // Each of the three words is late by four delays, and only nst also by 3000 ms: 13 rows in
    // all.
    for (const char *word : {"np", "nst", "gme"}) {
        for (const int lateMs : {200, 300, 600, 1200, 3000}) {
            // The longest only once: past the link's longest wait, every question
            // fails alike.
            if (lateMs < 3000 || QByteArray(word) == "nst")
                QTest::addRow("%s %d ms late", word, lateMs) << QByteArray(word) << lateMs;
        }
    }
}

// One poll question is answered lateMs late, the replies behind it queued behind
// it as on a bus. Every reply would pass for another question's (a status word
// or an error number of 8 digits reads as a position, an error number as a
// status word of a moving axis, the drive state as a word with the loop window
// left), so each reading shows its own question's value or none, before and
// after the late reply, and the late reply is said once.
void TestStatusPoll::lateReplyIsNoOtherReading() {
    QFETCH(QByteArray, lateWord);
    QFETCH(int, lateMs);
    const Replies replies{{"nidentify", "Tarvex2 2.14"}, {"np", "12.50000"},
                          {"nst", "00000036"},           {"gme", "00000013"},
                          {"getaxis", "00000000"},       {"getswst", "1 0"}};
    // Shared by every copy of the script; exchange returns the previous value, so only the first
    // matching question is delayed.
    auto lateGiven = std::make_shared<std::atomic<bool>>(false);
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([=](const QByteArray &line) {
        const QByteArray word = line.split(' ').last();
        if (!replies.contains(word))
            return ScriptedPeer::Answer{};
        const bool late = word == lateWord && !lateGiven->exchange(true);
        // The second field of Answer is the delay in milliseconds before the reply is sent.
        return ScriptedPeer::Answer{replies[word] + "\r\n", late ? lateMs : 0};
    });
    QVERIFY(ConnectTo(peer));
    TestLink().AxisPresent[1] = true;
    TestLink().IdentifyReply[1] = "Tarvex2 2.14";
    // Collects the late replies the link reports; the end checks that exactly one was reported and
    // which question it belonged to.
    LateRepliesSaid late;

    const QString errorMessage = "Axis 1: Following error detected!";
    QTimer timer;
    timer.setInterval(Link.PollInterval);
    PollCycle cycle;
    int ownAfterSaid = 0;
    // The deadline grows with the delay, so the slowest rows still have time for ten good readings
    // afterwards.
    QDeadlineTimer deadline(lateMs + 20000);
    // Runs until ten steps succeed after the late reply has been reported, proving the poll
    // recovers instead of staying broken.
    while (ownAfterSaid < 10 && !deadline.hasExpired()) {
        bool ok = false;
        switch (cycle.next().step) {
        case PollStep::Position: {
            const PositionReading reading = PollPosition(1, QLocale::c());
            // A reading shows either its own value or the hash mask, never a text made from
            // another question's reply.
            QCOMPARE(reading.text,
                     reading.valid ? QString("+0012.500000") : QString("###########"));
            ok = reading.valid;
            break;
        }
        case PollStep::Status: {
            const StatusReading reading = PollStatus(1, NoErrorText);
            // With the status word "00000036" a valid reading shows both the move lamp and the
            // loop window lamp lime; an invalid one shows both grey.
            QCOMPARE(reading.move, reading.ok ? Lamp::Lime : Lamp::Grey);
            QCOMPARE(reading.closedLoopWindow, reading.ok ? Lamp::Lime : Lamp::Grey);
            QCOMPARE(reading.error.has_value(), reading.ok);
            if (reading.error)
                QCOMPARE(reading.error->errorLine.value_or(errorMessage), errorMessage);
            ok = reading.ok;
            break;
        }
        case PollStep::Switches: {
            const SwitchReading reading = PollSwitches(1);
            // The reply "1 0" is expected to show e1 red and e2 lime; a failed reading greys both.
            QCOMPARE(reading.e1, reading.ok ? Lamp::Red : Lamp::Grey);
            QCOMPARE(reading.e2, reading.ok ? Lamp::Lime : Lamp::Grey);
            ok = reading.ok;
            break;
        }
        }
        // Reports each step's outcome as the window does; a failure drains the link before the
        // next tick.
        SettlePollTimer(&timer, ok);
        if (!late.said.isEmpty() && ok)
            ++ownAfterSaid;
        // qWait processes events, so the delayed reply can arrive and be dealt with between steps.
        QTest::qWait(10);
    }
    QCOMPARE(ownAfterSaid, 10); // the poll reads again once the late reply is past
    QCOMPARE(late.said.size(), 1);
    QCOMPARE(late.said[0].question, "1 " + QString::fromLatin1(lateWord));
}

// A vanished controller must cost neither a busy core nor a pile of waits:
// every step fails at once and the poll slows down.
void TestStatusPoll::lostLinkFailsFastAndSlowsDown() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // The third Answer field closes the connection, so the first question ends the link.
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{{}, 0, true}; });
    QVERIFY(ConnectTo(peer));
    QVERIFY(!PollPosition(1).valid); // the controller goes away here

    // Timing starts only after the connection has gone, so it measures the failing calls alone.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!PollPosition(1).valid);
    QVERIFY(!PollStatus(1, NoErrorText).ok);
    QVERIFY(!PollSwitches(1).ok);
    // A failed step asks for a drain and stretches the interval tenfold.
    const AfterPollStep after = AfterStep(false);
    QVERIFY(after.drainLink);
    QCOMPARE(after.intervalMs, 10 * Link.PollInterval);
    SettleLettingEventsThrough();
    // All three steps, the decision and the settle must together finish within 100 ms, so none of
    // them waits for a reply timeout.
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
}

void TestStatusPoll::pollCycleShowsSimulatedMove() {
    // Runs a simulated controller over TCP; the link is marked connected directly, without a scan.
    SimProcess sim;
    QVERIFY(sim.started());
    sim.useTcp();
    QVERIFY(OpenTransport());
    TestLink().Connected = true;

    // A relative move of 3.0 on axis 1 in the current controller's dialect; the final position
    // check expects it to end at 3.
    Send(AxisButtonLine(AxisButton::MoveRelativePositive, 1, 3.0, Link.Controller.traits.dialect),
         QString(), 0);

    PollCycle cycle;
    bool sawMoving = false;
    bool atRestAgain = false;
    QDeadlineTimer deadline(5000);
    while (!atRestAgain && !deadline.hasExpired()) {
        // cycle.next() decides which of the three steps runs this tick.
        const PollTick tick = cycle.next();
        switch (tick.step) {
        case PollStep::Position:
            QVERIFY(PollPosition(1, QLocale::c()).valid);
            break;
        case PollStep::Status: {
            const StatusReading reading = PollStatus(1, NoErrorText);
            QVERIFY(reading.ok);
            QCOMPARE(reading.move, MainStatus.Moving ? Lamp::Red : Lamp::Lime);
            sawMoving |= MainStatus.Moving;
            // Rest only counts after a moving status has been seen, so a status read before the
            // move starts cannot end the loop.
            atRestAgain = sawMoving && !MainStatus.Moving;
            break;
        }
        case PollStep::Switches:
            QVERIFY(PollSwitches(1).ok);
            break;
        }
        // msleep paces the ticks without processing events, since every poll call waits for its
        // own reply.
        QThread::msleep(20);
    }
    QVERIFY(sawMoving);
    QVERIFY(atRestAgain);
    QCOMPARE(PollPosition(1, QLocale::c()).text, QString("+0003.000000"));
}

TARVEX_TEST_GUILESS_MAIN(TestStatusPoll)
#include "tst_statuspoll.moc"
