// Drives the status poll from a QTimer inside the event loop, as the main window
// does, against smcsim over TCP: prints the mean tick period next to the poll
// interval and the processor time the program spends per minute of polling next
// to that of the same loop without exchanges. Goal: the period within 2 % of the
// interval and polling under 1 % of a core. Runs the coarse and the precise timer
// type, each restarting the timer on every tick (what setting the interval after
// every step does) and only when the interval changes.
#include "link/link.h"
#include "link/linkstate.h"
#include "link/outofstep.h"
#include "linkfixture.h"
#include "poll/axiserror.h"
#include "poll/pollcycle.h"
#include "poll/pollsteps.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
constexpr int PollIntervalMs = 125;
constexpr int Ticks = 200;
constexpr double PeriodToleranceRatio = 0.02;
constexpr double CpuGoalMsPerMinute = 600.0; // 1 % of one core

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool pollStep(PollStep step) {
    switch (step) {
    case PollStep::Position:
        return PollPosition(1).valid;
    case PollStep::Status:
        return PollStatus(1, NoErrorText).ok;
    case PollStep::Switches:
        return PollSwitches(1).ok;
    }
    return false;
}

struct Run {
    double meanPeriodMs = 0;
    double cpuMsPerMinute = 0;
    int failedSteps = 0;
};

enum class Restart { EveryTick, OnChange };

Run runTicks(Qt::TimerType type, bool exchanges, Restart restart) {
    QTimer timer;
    timer.setTimerType(type);
    timer.setInterval(PollIntervalMs);
    QEventLoop loop;
    PollCycle cycle;
    QElapsedTimer wall;
    Run run;
    int ticks = 0;
    double firstCpu = 0;

    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ticks == 0) {
            wall.start();
            firstCpu = processCpuMs();
        }
        const PollTick tick = cycle.next();
        const bool ok = !exchanges || pollStep(tick.step);
        run.failedSteps += ok ? 0 : 1;
        const AfterPollStep after = AfterStep(ok);
        if (restart == Restart::EveryTick || timer.interval() != after.intervalMs)
            timer.setInterval(after.intervalMs);
        if (after.drainLink) {
            timer.stop();
            SettleLettingEventsThrough();
            timer.start();
        }
        if (++ticks == Ticks) {
            const qint64 elapsedNs = wall.nsecsElapsed();
            const double cpu = processCpuMs() - firstCpu;
            run.meanPeriodMs = double(elapsedNs) / 1e6 / (Ticks - 1);
            run.cpuMsPerMinute = cpu / (double(elapsedNs) / 1e9) * 60.0;
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    loop.exec();
    return run;
}

void report(const char *name, const Run &run, const Run &idle) {
    const double deviation = (run.meanPeriodMs - PollIntervalMs) / PollIntervalMs;
    const bool periodOk = std::abs(deviation) <= PeriodToleranceRatio;
    const bool cpuOk = run.cpuMsPerMinute < CpuGoalMsPerMinute;
    std::printf("%-28s period %7.2f ms (interval %d ms, %+5.2f %%) %s | cpu %6.1f ms/min "
                "(idle %5.1f ms/min, goal < %.0f) %s | failed steps %d\n",
                name, run.meanPeriodMs, PollIntervalMs, deviation * 100.0,
                periodOk ? "ok  " : "MISS", run.cpuMsPerMinute, idle.cpuMsPerMinute,
                CpuGoalMsPerMinute, cpuOk ? "ok" : "MISS", run.failedSteps);
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    SimProcess sim;
    if (!sim.openLink()) {
        std::fprintf(stderr, "smcsim did not start or cannot be reached\n");
        return 1;
    }
    SetShippedControllerType("tarvex-nt");
    TestLink().PollInterval = PollIntervalMs;

    std::printf("%d ticks per run at %d ms\n", Ticks, PollIntervalMs);
    const Run idleCoarse = runTicks(Qt::CoarseTimer, false, Restart::OnChange);
    const Run idlePrecise = runTicks(Qt::PreciseTimer, false, Restart::OnChange);
    report("coarse, restart every tick", runTicks(Qt::CoarseTimer, true, Restart::EveryTick),
           idleCoarse);
    report("coarse, restart on change", runTicks(Qt::CoarseTimer, true, Restart::OnChange),
           idleCoarse);
    report("precise, restart every tick", runTicks(Qt::PreciseTimer, true, Restart::EveryTick),
           idlePrecise);
    report("precise, restart on change", runTicks(Qt::PreciseTimer, true, Restart::OnChange),
           idlePrecise);
    CloseLink();
    return 0;
}
