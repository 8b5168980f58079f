// Runs a 200-line list of moves and queries on the smcsim demo bus (axes 1 to 3)
// and prints its run time next to the time the executor's own waits add up to:
// 20 ms after each line, one poll interval after each axis asked for its status,
// after each position read and before each further poll round of the wait for
// the axes. Then runs one "delay_ms 5000" line and prints the processor time it
// took as a share of one core. Goals: ratio at most 1.05, delay under 2 %.
// Usage: bench_cmdlist [poll interval in ms, default 125]
#include "cmdlist/listexecutor.h"
#include "cmdlist/listlanguage.h"
#include "link/commandtable.h"
#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "listrunview.h"
#include "poll/pollsteps.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {
constexpr int ListLines = 200;
constexpr int SettleMs = 20;
constexpr int DelayMs = 5000;
constexpr double RatioGoal = 1.05;
constexpr double DelayCpuGoalPercent = 2.0;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Reads the selected axis's position after each poll, as the window does.
struct BenchView : RecordingListView {
    void showAxisPosition() override {
        RecordingListView::showAxisPosition();
        PollPosition(1);
    }
};

QStringList benchList() {
    const QStringList pattern{"0.3 1 nm", "2 np", "0.3 2 nm", "0 1 nm", "3 gnv",
                              "0 2 nm",   "1 np", "0.2 3 nm", "2 nst",  "0 3 nm"};
    QStringList lines;
    while (lines.size() < ListLines)
        lines << pattern[lines.size() % pattern.size()];
    lines << ListEndMarker;
    for (QString &line : lines)
        line = NormalizeListLine(line);
    return lines;
}

int countStatusPolls(const QString &logPath) {
    CloseDebugLog();
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    int polls = 0;
    for (const QByteArray &line : log.readAll().split('\n'))
        polls += line.endsWith(" nst") && line.startsWith(' ') ? 1 : 0;
    return polls;
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int pollMs = argc > 1 ? QString(argv[1]).toInt() : 125;
    SimProcess sim;
    if (!sim.openLink()) {
        std::fprintf(stderr, "smcsim did not start or cannot be reached\n");
        return 1;
    }
    for (int axis = 1; axis <= 3; ++axis)
        TestLink().AxisPresent[axis] = true;
    TestLink().AxisCount = 3;
    TestLink().PollInterval = pollMs;
    LoadCommandTable(SourceDataDir(), "tarvex-nt");
    QTemporaryDir logDir;
    OpenDebugLog(logDir.path());
    DebugLog.DebugOn = true;
    DebugLog.DebugTimeStamp = false;

    BenchView view;
    ListExecutor executor(view);
    executor.lines = benchList();
    QElapsedTimer wall;
    wall.start();
    executor.start(0);
    const double runMs = double(wall.nsecsElapsed()) / 1e6;
    const int statusPolls = countStatusPolls(logDir.filePath("debug.txt"));
    // Every line polls once before its wait loop; every other round is a loop round.
    const int loopRounds = int(view.lamps.size()) - ListLines;
    const double waitsMs = double(SettleMs) * ListLines +
                           double(pollMs) * (statusPolls + view.positionsShown + loopRounds);
    const double ratio = runMs / waitsMs;
    std::printf("%d lines at a %d ms poll interval: run %.0f ms, prescribed waits %.0f ms "
                "(%d status polls, %d position reads, %d wait rounds): ratio %.4f (goal <= %.2f) "
                "%s\n",
                ListLines, pollMs, runMs, waitsMs, statusPolls, view.positionsShown, loopRounds,
                ratio, RatioGoal, ratio <= RatioGoal ? "ok" : "MISS");

    executor.lines = {NormalizeListLine("delay_ms " + QString::number(DelayMs)), ListEndMarker};
    const double cpuBefore = processCpuMs();
    wall.restart();
    executor.start(0);
    const double delayWallMs = double(wall.nsecsElapsed()) / 1e6;
    const double cpuPercent = (processCpuMs() - cpuBefore) / delayWallMs * 100.0;
    std::printf("delay_ms %d: %.0f ms wall, %.2f %% of one core (goal < %.0f %%) %s\n", DelayMs,
                delayWallMs, cpuPercent, DelayCpuGoalPercent,
                cpuPercent < DelayCpuGoalPercent ? "ok" : "MISS");
    CloseLink();
    return 0;
}
