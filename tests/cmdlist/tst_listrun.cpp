/*
 * Runs ListExecutor on whole lists against two kinds of controller. SimBus starts a simulator
 * reached over TCP and reads the traffic back from the debug log; ScriptedBus answers each
 * received line from a script and keeps what it got. Each test fills the executor's lines the way
 * a loaded list is stored (normalized, end marker appended, cycle count scanned), then calls
 * start, which returns when the run has ended. The test then checks the wire, the history in the
 * RecordingListView, the dialogs and the executor state. Presses of Next or Stop during a run are
 * handed to WhenTrue with the view condition that triggers them. init and cleanup reset the link,
 * log, units and command table, so no test inherits another's state.
 */
#include "cmdlist/listexecutor.h"
#include "cmdlist/listlanguage.h"
#include "eventsteps.h"
#include "link/commandtable.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "listrunview.h"
#include "simprocess.h"
#include "testprogram.h"
#include "units/unitstate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {
// A short poll interval keeps the waits for idle axes quick; presentAxes puts it on the link.
constexpr int TestPollMs = 20;
// Far above what any run here needs; only a hang would reach it.
constexpr int HangLimitMs = 60000;

// One line on the wire and, when one was read, its reply.
struct WireLine {
    QString sent;
    // Empty when no reply line followed in the log.
    std::optional<QString> reply;
};

// Stores the list as loading one does: every line normalized, the end marker appended, and the
// loop count scanned with a default of 1, so a list without a cycles line runs once.
void useList(ListExecutor &executor, const QStringList &lines) {
    executor.lines.clear();
    for (const QString &line : lines + QStringList{ListEndMarker})
        executor.lines << NormalizeListLine(line);
    executor.state.loopCount = ScanCycles(executor.lines, 1);
}

void presentAxes(std::initializer_list<int> axes) {
    for (int axis : axes)
        TestLink().AxisPresent[axis] = true;
    // AxisCount is how many axes were given, not the highest axis number.
    TestLink().AxisCount = int(axes.size());
    TestLink().PollInterval = TestPollMs;
}

// The demo bus of smcsim (axes 1 to 3) over TCP, its traffic in the debug log.
struct SimBus {
    SimProcess sim;
    QTemporaryDir logDir;
    // The command table is loaded so that query words are known. The debug log is opened with time
    // stamps off, so each logged line starts with exactly what was sent.
    SimBus() {
        sim.openLink();
        presentAxes({1, 2, 3});
        LoadCommandTable(SourceDataDir(), "tarvex-nt");
        OpenDebugLog(logDir.path());
        DebugLog.DebugOn = true;
        DebugLog.DebugTimeStamp = false;
    }
    QList<WireLine> wire() {
        // The log is closed before it is read, so the whole run is in the file.
        CloseDebugLog();
        QFile log(logDir.filePath("debug.txt"));
        QList<WireLine> lines;
        if (!log.open(QIODevice::ReadOnly))
            return lines;
        // A line starting with two spaces and '>' is the reply to the line before it, kept without
        // that marker and without its last character; every other non-empty line is something
        // sent.
        for (const QByteArray &raw : log.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw);
            if (line.startsWith("  >") && !lines.isEmpty())
                lines.last().reply = line.mid(3).chopped(1);
            else if (!line.isEmpty())
                lines << WireLine{line, std::nullopt};
        }
        return lines;
    }
};

// Status polls are the lines ending in " nst", as in " 2 nst".
bool isPoll(const WireLine &line) {
    return line.sent.endsWith(" nst");
}

bool busyReply(const WireLine &line) {
    // An axis counts as busy when no reply was logged or when its status value is odd, so "1"
    // means moving and "0" means idle.
    return !line.reply || line.reply->trimmed().toUInt() % 2 == 1;
}

QStringList commandsOf(const QList<WireLine> &wire) {
    QStringList sent;
    for (const WireLine &line : wire) {
        if (!isPoll(line))
            sent << line.sent;
    }
    return sent;
}

// A scripted controller on axes 1 and 2: status and position replies as given.
struct ScriptedBus {
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    // Only axes 1 and 2 are present, so each poll round asks two axes.
    explicit ScriptedBus(ScriptedPeer::Script script) {
        peer.setScript(std::move(script));
        ConnectTo(peer);
        presentAxes({1, 2});
    }
    // What reached the controllers, status polls left out.
    QByteArray commands() const {
        QByteArray out;
        for (const QByteArray &line : peer.received().split('\n')) {
            // Lines still carry their '\r' here, so a poll ends in "nst\r". Each kept line gets
            // its '\n' back, so a command reads "1 nm\r\n".
            if (!line.isEmpty() && !line.endsWith("nst\r"))
                out += line + '\n';
        }
        return out;
    }
};
} // namespace

class TestListRun : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetLinkAndLog();
        ResetUnits();
        CommandTable.clear();
    }
    void cleanup() { ResetLinkAndLog(); }

    void eachLineWaitsForAllAxes();
    void noWaitLineGoesOnWhileMoving();
    void randomMoveWaitsForNextOrStop_data();
    void randomMoveWaitsForNextOrStop();
    void stopEndsMillisecondDelayAtOnce();
    void lineKinds_data();
    void lineKinds();
    void dialogStopEndsRun_data();
    void dialogStopEndsRun();
    void loopCountBelowOneIsRefused();
    void startAfterJumpRunsLineOnce();
    void lostLinkEndsRun_data();
    void lostLinkEndsRun();
    void stopGivesUpOnSilentController();
    void lateAnswerIsNoOtherLines_data();
    void lateAnswerIsNoOtherLines();
};

void TestListRun::eachLineWaitsForAllAxes() {
    SimBus bus;
    QVERIFY(Link.Connected);
    // Axis 2 gets scale factor 2 and unit deg, so readpos 2 after "2 2 nm" shows 2 times 2,
    // 4.0deg, as the pattern below expects.
    SetScaleFactor(2, 2.0);
    Units.UnitName[2] = "deg";
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"# cycles 3", "2 1 nm", "2 2 nm", "readpos 2", "0 1 nm", "0 2 nm"});
    QCOMPARE(executor.state.loopCount, 3);

    // start runs all three passes before it returns. Afterwards the counter has reached the count
    // and the current line rests on the end marker.
    executor.start(0);
    QVERIFY(!executor.state.running);
    QCOMPARE(executor.state.loopCounter, 3);
    QCOMPARE(executor.state.currentLine, executor.lastLine());

    const QList<WireLine> wire = bus.wire();
    // readpos 2 goes out as the position query " 2 np", with the leading space as the executor
    // builds it.
    const QStringList pass{"2 1 nm", "2 2 nm", " 2 np", "0 1 nm", "0 2 nm"};
    QCOMPARE(commandsOf(wire), pass + pass + pass);
    // Between two moves: the axes were seen moving, and the last poll round found
    // every present axis idle.
    int lastMove = -1;
    // For each pair of moves in a row, the polls between them must include a busy reply, which
    // shows the wait saw motion. They must also end with a full round over axes 1, 2 and 3, all
    // idle.
    for (int i = 0; i < wire.size(); ++i) {
        if (!wire[i].sent.endsWith(" nm"))
            continue;
        if (lastMove >= 0) {
            const QList<WireLine> between = wire.mid(lastMove + 1, i - lastMove - 1);
            QList<WireLine> polls;
            std::copy_if(between.begin(), between.end(), std::back_inserter(polls), isPoll);
            QVERIFY(polls.size() >= 3);
            QVERIFY(std::any_of(polls.begin(), polls.end(), busyReply));
            const QList<WireLine> lastRound = polls.mid(polls.size() - 3);
            QCOMPARE(lastRound[0].sent + lastRound[1].sent + lastRound[2].sent,
                     QString(" 1 nst 2 nst 3 nst"));
            QVERIFY(std::none_of(lastRound.begin(), lastRound.end(), busyReply));
        }
        lastMove = i;
    }
    // Three passes of readpos 2 give three history lines carrying the unit.
    const QStringList positions = view.history.filter("deg");
    QCOMPARE(positions.size(), 3);
    QVERIFY2(QRegularExpression(R"(^  \+0*4\.0+deg$)").match(positions[0]).hasMatch(),
             qPrintable(positions[0]));
}

void TestListRun::noWaitLineGoesOnWhileMoving() {
    SimBus bus;
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {";5 1 nm", "1 2 nm"});
    executor.start(0);

    const QList<WireLine> wire = bus.wire();
    // After the no-wait move, one poll round stops at axis 1, busy with the move just sent, and
    // the next command follows at once. The history shows the line without its ';'.
    const auto first = std::find_if(wire.begin(), wire.end(),
                                    [](const WireLine &l) { return l.sent == "5 1 nm"; });
    QVERIFY(first != wire.end());
    // One poll round, stopped at the moving axis 1, then the next line.
    QCOMPARE((first + 1)->sent, QString(" 1 nst"));
    QVERIFY(busyReply(*(first + 1)));
    QCOMPARE((first + 2)->sent, QString("1 2 nm"));
    // The last line waits for both axes.
    QVERIFY(!busyReply(wire.last()));
    QCOMPARE(view.history.first(), QString("5 1 nm"));
}

void TestListRun::randomMoveWaitsForNextOrStop_data() {
    QTest::addColumn<bool>("next");
    QTest::newRow("Next") << true;
    QTest::newRow("Stop") << false;
}

void TestListRun::randomMoveWaitsForNextOrStop() {
    QFETCH(bool, next);
    SimBus bus;
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"1 nrandmove", "0 1 nm"});
    bool waited = false;
    auto act = WhenTrue([&] { return view.lamps.size() >= 20; },
                        [&] {
                            // Twenty poll rounds after the start, still on the random move.
                            waited = executor.state.randomWait && executor.state.currentLine == 0;
                            next ? executor.next() : executor.stop();
                        });
    executor.start(0);
    QVERIFY(waited);

    const QStringList sent = commandsOf(bus.wire());
    // Either button sends a "\x03" line to end the move; only Next then goes on to the following
    // line. Both leave the run on the end marker.
    const QStringList expected =
        next ? QStringList{"1 nrandmove", "\x03", "0 1 nm"} : QStringList{"1 nrandmove", "\x03"};
    QCOMPARE(sent, expected);
    QCOMPARE(executor.state.currentLine, executor.lastLine());
}

void TestListRun::stopEndsMillisecondDelayAtOnce() {
    SimBus bus;
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"delay_ms 99999", "1 np"});
    // A 99999 ms delay would take well over a minute. A Stop as soon as the line is in the history
    // must end it within HangLimitMs, with only "\x03" on the wire.
    auto stop = WhenTrue([&] { return view.history.size() == 1; }, [&] { executor.stop(); });
    QElapsedTimer clock;
    clock.start();
    executor.start(0);
    QVERIFY(clock.elapsed() < HangLimitMs);
    QCOMPARE(commandsOf(bus.wire()), QStringList{"\x03"});
    QCOMPARE(executor.state.currentLine, executor.lastLine());
    QVERIFY(!executor.state.running);
}

// Each line alone on a scripted controller: what reaches the wire, what the
// history shows, and which dialogs open.
void TestListRun::lineKinds_data() {
    QTest::addColumn<QString>("line");
    // npReply is what the script answers to every np question. wire is what reached the
    // controller, polls left out.
    QTest::addColumn<QByteArray>("npReply");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("dialogs");
    const QByteArray position = "12.500000";
    QTest::newRow("command") << "1 NM" << position << QByteArray("1 nm\r\n") << QStringList{"1 nm"}
                             << "";
    QTest::newRow("comma") << "12,5 1 nr" << position << QByteArray("12.5 1 nr\r\n")
                           << QStringList{"12.5 1 nr"} << "";
    QTest::newRow("no-wait") << ";1 nm" << position << QByteArray("1 nm\r\n") << QStringList{"1 nm"}
                             << "";
    QTest::newRow("comment") << "# 1 nm" << position << QByteArray() << QStringList{} << "";
    QTest::newRow("trailing comment")
        << "1 nm # go" << position << QByteArray() << QStringList{} << "";
    // A query to one axis shows its reply indented below the line.
    QTest::newRow("query") << "1 np" << position << QByteArray("1 np\r\n")
                           << QStringList{"1 np", "  12.500000"} << "";
    // A query to a group, "-3 np", is shown but not sent.
    QTest::newRow("query to a group")
        << "-3 np" << position << QByteArray() << QStringList{"-3 np"} << "";
    // A word not in the command table is still sent.
    QTest::newRow("unknown word") << "5 1 zap" << position << QByteArray("5 1 zap\r\n")
                                  << QStringList{"5 1 zap"} << "";
    // readpos sends " 1 np" and shows the reply as a signed, zero-padded position with its unit.
    QTest::newRow("readpos") << "readpos 1" << position << QByteArray(" 1 np\r\n")
                             << QStringList{"readpos 1", "  +0012.500000mm"} << "";
    // A reply not in the expected form, here "12.5", is shown as " ERROR!".
    QTest::newRow("readpos short reply")
        << "readpos 1" << QByteArray("12.5") << QByteArray(" 1 np\r\n")
        << QStringList{"readpos 1", " ERROR!"} << "";
    // readpos to an axis that is not present sends nothing; only axes 1 and 2 are present.
    QTest::newRow("readpos absent axis")
        << "readpos 3" << position << QByteArray() << QStringList{"readpos 3"} << "";
    QTest::newRow("readpos 17") << "readpos 17" << position << QByteArray()
                                << QStringList{"readpos 17"} << "";
    // delay opens the delay dialog with its seconds, delay_ms waits with no dialog, and pause
    // opens the pause dialog.
    QTest::newRow("delay") << "delay 2" << position << QByteArray() << QStringList{"delay 2"}
                           << "delay 2";
    QTest::newRow("delay_ms") << "delay_ms 30" << position << QByteArray()
                              << QStringList{"delay_ms 30"} << "";
    QTest::newRow("pause") << "pause" << position << QByteArray() << QStringList{"pause"}
                           << "pause";
    // A comment that mentions pause still opens the pause dialog, though it is neither shown nor
    // sent.
    QTest::newRow("pause in a comment")
        << "# pause here" << position << QByteArray() << QStringList{} << "pause";
}

void TestListRun::lineKinds() {
    QFETCH(QString, line);
    QFETCH(QByteArray, npReply);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, history);
    QFETCH(QString, dialogs);
    // Every poll is answered with idle status 0 and every np with npReply; any other line gets an
    // empty answer.
    ScriptedBus bus([npReply](const QByteArray &received) {
        if (received.endsWith("nst"))
            return ScriptedPeer::Answer{"0\r\n"};
        if (received.endsWith("np"))
            return ScriptedPeer::Answer{npReply + "\r\n"};
        return ScriptedPeer::Answer{};
    });
    QVERIFY(Link.Connected);
    LoadCommandTable(SourceDataDir(), "tarvex-nt");
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {line});
    executor.start(0);

    QCOMPARE(bus.commands(), wire);
    QCOMPARE(view.history, history);
    // Dialogs are written as one string: "pause" if any pause dialog opened, then "delay N" for
    // each delay dialog.
    QString opened = view.pauses > 0 ? "pause" : "";
    for (int seconds : view.delays)
        opened += "delay " + QString::number(seconds);
    QCOMPARE(opened, dialogs);
    QVERIFY(!executor.state.running);
}

void TestListRun::dialogStopEndsRun_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    QTest::newRow("pause") << "pause" << PauseCancelledLine;
    QTest::newRow("delay") << "delay 5" << DelayStoppedLine;
}

void TestListRun::dialogStopEndsRun() {
    QFETCH(QString, line);
    ScriptedBus bus([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    RecordingListView view;
    // Dialog answers of true stand for the operator pressing Stop in the dialog. The run then
    // sends only "\x03", ends in the first of its two cycles, and says why in its last history
    // line.
    view.pauseAnswer = [] { return true; };
    view.delayAnswer = [](int) { return true; };
    ListExecutor executor(view);
    useList(executor, {"# cycles 2", line, "1 nm"});
    executor.start(0);
    // QTRY_COMPARE retries until the bytes have reached the peer or its timeout runs out.
    QTRY_COMPARE(bus.commands(), QByteArray("\x03\r\n"));
    QVERIFY(executor.state.stopRequested);
    QVERIFY(!executor.state.running);
    QCOMPARE(executor.state.loopCounter, 1);
    QTEST(view.history.last(), "said");
}

void TestListRun::loopCountBelowOneIsRefused() {
    ScriptedBus bus([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"1 nm"});
    // Setting loopCount after useList overrides the scanned count. start must refuse before
    // sending anything and say NoPassLine(0).
    executor.state.loopCount = 0;
    executor.start(0);
    QVERIFY(!executor.state.running);
    QCOMPARE(view.history.value(0), NoPassLine(0));
    QCOMPARE(bus.commands(), QByteArray());
}

// A Next before the start leaves the jump mark; the first line must still run once.
void TestListRun::startAfterJumpRunsLineOnce() {
    ScriptedBus bus([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"1 nm", "2 nm", "3 nm"});
    executor.next();
    QCOMPARE(executor.state.currentLine, 1);
    executor.start(1);
    QCOMPARE(bus.commands(), QByteArray("2 nm\r\n3 nm\r\n"));
}

void TestListRun::lostLinkEndsRun_data() {
    QTest::addColumn<bool>("peerHangsUp");
    QTest::newRow("controller hangs up") << true;
    QTest::newRow("link closed under the run") << false;
}

// The axes never come to rest; only the lost link can end the wait.
void TestListRun::lostLinkEndsRun() {
    QFETCH(bool, peerHangsUp);
    // polls is atomic because the script and the WhenTrue condition both read it.
    std::atomic<int> polls = 0;
    ScriptedBus bus([&polls, peerHangsUp](const QByteArray &) {
        ++polls;
        // Every answer is status 1, moving, so the first line never finishes. With peerHangsUp,
        // every answer from the sixth on also asks the peer to hang up.
        return ScriptedPeer::Answer{"1\r\n", 0, peerHangsUp && polls > 5};
    });
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"1 nm", "2 nm"});
    // Without a hang-up, the link is closed from inside the run once more than five polls have
    // been answered. Either way the run ends on ConnectionLostLine, and the second line is never
    // sent.
    auto closeLink = WhenTrue([&] { return !peerHangsUp && polls > 5; }, [] { CloseLink(); });
    QElapsedTimer clock;
    clock.start();
    executor.start(0);
    QVERIFY(clock.elapsed() < HangLimitMs);
    QVERIFY(!executor.state.running);
    QCOMPARE(view.history.last(), ConnectionLostLine);
    QVERIFY(!bus.commands().contains("2 nm"));
}

// A controller that never answers: the run waits for the operator, and Stop
// gives up after its silence limit instead of waiting for ever.
void TestListRun::stopGivesUpOnSilentController() {
    // Empty answers to everything leave even the status polls unanswered.
    ScriptedBus bus([](const QByteArray &) { return ScriptedPeer::Answer{}; });
    RecordingListView view;
    ListExecutor executor(view);
    useList(executor, {"1 nm", "2 nm"});
    QElapsedTimer stopping;
    // Stop is pressed after more than three lamp updates.
    auto stop = WhenTrue([&] { return view.lamps.size() > 3; },
                         [&] {
                             stopping.start();
                             executor.stop();
                         });
    executor.start(0);
    // The stop must take at least StopSilenceMs and less than HangLimitMs. It ends with
    // NoStatusLine and the NoReply lamp, and only the move and "\x03" reach the wire.
    QVERIFY(stopping.elapsed() >= StopSilenceMs);
    QVERIFY(stopping.elapsed() < HangLimitMs);
    QCOMPARE(view.history.last(), NoStatusLine);
    QVERIFY(!executor.state.running);
    QCOMPARE(view.lamps.last(), MotionLamp::NoReply);
    QCOMPARE(bus.commands(), QByteArray("1 nm\r\n\x03\r\n"));
}

void TestListRun::lateAnswerIsNoOtherLines_data() {
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {200, 300, 600, 1200, 3000})
        QTest::addRow("%d ms late", lateMs) << lateMs;
}

// "1 gnv" is answered lateMs late, the replies behind it queued behind it as on
// a real bus. Each query line shows its own answer or none, never another
// line's (every answer names its question), and the late reply is said.
void TestListRun::lateAnswerIsNoOtherLines() {
    QFETCH(int, lateMs);
    // The flag sits behind a shared pointer, so the script's copy and this test see one value.
    // exchange(true) makes only the first gnv late.
    auto lateGiven = std::make_shared<std::atomic<bool>>(false);
    ScriptedBus bus([lateMs, lateGiven](const QByteArray &received) {
        // Each answer is "r_" plus the last word of its question, so any reply shows which
        // question it belongs to.
        const QByteArray word = received.trimmed().split(' ').last();
        if (word == "nst")
            return ScriptedPeer::Answer{"0\r\n"};
        // Answered with the same text stored below as IdentifyReply for axis 1.
        if (word == "nidentify")
            return ScriptedPeer::Answer{"Tarvex2 2.14\r\n"};
        const bool late = word == "gnv" && !lateGiven->exchange(true);
        return ScriptedPeer::Answer{"r_" + word + "\r\n", late ? lateMs : 0};
    });
    TestLink().IdentifyReply[1] = "Tarvex2 2.14";
    LoadCommandTable(SourceDataDir(), "tarvex-nt");
    LateRepliesSaid late;
    RecordingListView view;
    ListExecutor executor(view);
    const QStringList queries{"1 gnv", "1 getpitch", "1 getaxis", "1 gne", "1 gna"};
    useList(executor, queries);
    executor.start(0);
    QVERIFY(!executor.state.running);

    // Wherever a query line is followed by an "r_" line, that line must be the query's own answer;
    // a query with no answer shown passes.
    for (qsizetype i = 0; i + 1 < view.history.size(); ++i) {
        const qsizetype query = queries.indexOf(view.history[i]);
        const QString shown = view.history[i + 1].trimmed();
        if (query >= 0 && shown.startsWith("r_"))
            QCOMPARE(shown, "r_" + queries[query].section(' ', -1));
    }
    // The late gnv reply must not appear in the history at all.
    QVERIFY(!view.history.contains("  r_gnv"));
    // Up to 40 further gne queries give the late reply time to arrive and be reported through
    // LateRepliesSaid; exactly one report, naming "1 gnv", is expected.
    for (int ask = 0; ask < 40 && late.said.isEmpty(); ++ask)
        (void)Query(QString(), "gne", 1);
    QCOMPARE(late.said.size(), 1);
    QCOMPARE(late.said[0].question, QString("1 gnv"));
}

TARVEX_TEST_GUILESS_MAIN(TestListRun)
#include "tst_listrun.moc"
