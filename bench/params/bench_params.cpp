// A full Set of the dynamic-parameters dialog against smcsim over TCP: prints the
// measured time of each Set next to the sum of the fixed pauses it must make, as
// a ratio. Goal: at most 1.05, i.e. the dialog adds no waits of its own. For
// comparison it also times the same number of bare pauses on this machine now,
// which shows how much of the figure the platform's timer wake-ups take.
#include "common/eventwait.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "params/u_cfg_dynamic_parm.h"
#include "simprocess.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Runs = 7;
constexpr double Goal = 1.05;
constexpr int Fields = 7;
// The opening error check ("gne", "ngsp"), then per field the set line, "gne",
// "ngsp" and the read-back, each followed by its pause.
constexpr int PausesPerSet = 2 + Fields * 4;

double timedMs(const std::function<void()> &work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

bool openedIdle(TParamDialog &dialog) {
    dialog.show();
    QDeadlineTimer deadline(10000);
    while (dialog.busy() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return !dialog.busy();
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SimProcess sim({"--axes", "1 tarvex"});
    sim.useTcp();
    if (!sim.started() || !OpenTransport()) {
        std::fprintf(stderr, "smcsim cannot be reached\n");
        return 1;
    }
    SetShippedControllerType("tarvex");
    TLinkState &link = TestLink();
    link.Connected = true;
    link.AxisPresent[1] = true;
    link.AxisCount = 1;
    link.LowestAxis = link.HighestAxis = link.CurrentAxis = 1;

    Tf_cfg_dynamic_parm dialog;
    if (!openedIdle(dialog) || !dialog.ed_calin->isEnabled()) {
        std::fprintf(stderr, "the dialog did not read all seven fields\n");
        return 1;
    }
    const double pausesMs = PausesPerSet * SteadyPacing.pauseMs;
    std::printf("full Set of %d fields, fixed pauses %.0f ms (%d x %d ms)\n", Fields, pausesMs,
                PausesPerSet, SteadyPacing.pauseMs);
    std::vector<double> ratios;
    std::vector<double> bareRatios;
    for (int run = 1; run <= Runs; ++run) {
        const double setMs = timedMs([&] { dialog.btn_setClick(); });
        const double bareMs = timedMs([] {
            for (int pause = 0; pause < PausesPerSet; ++pause)
                WaitProcessingEvents(SteadyPacing.pauseMs);
        });
        ratios.push_back(setMs / pausesMs);
        bareRatios.push_back(setMs / bareMs);
        std::printf("run %d: Set %7.1f ms, ratio %.3f | bare pauses %7.1f ms, Set / bare %.3f\n",
                    run, setMs, ratios.back(), bareMs, bareRatios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(bareRatios.begin(), bareRatios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("median ratio %.3f (best %.3f, worst %.3f), goal <= %.2f: %s; "
                "median Set / bare pauses %.3f\n",
                median, ratios.front(), ratios.back(), Goal, median <= Goal ? "ok" : "MISS",
                bareRatios[bareRatios.size() / 2]);
    dialog.hide();
    CloseLink();
    return 0;
}
