// Creates a clone of a 60-line template from an axis of smcsim through the
// creation dialog, then downloads it through the download dialog, and prints
// for each the measured time next to the time the pacing alone takes: for the
// creation the header pauses (30 ms per query), one tick of twice PollInterval
// per line, the two thirds of a tick the last line's check waits and the second
// the finished list stays as it is; for the
// download the six tarvex defaults (25 ms each), 50 ms per list item the display
// passes and one PollInterval after every line sent. Goal: each ratio at most
// 1.05, so that the program adds no waiting of its own.
#include "common/textfile.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "simprocess.h"
#include "transfer/clonedownload.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "uifixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
constexpr int BodyLines = 60;
constexpr int HeaderPauseMs = 30;
constexpr int DefaultsMs = 6 * 25;
constexpr int ItemPassMs = 50;
constexpr int ShowResultMs = 1000;
constexpr double Goal = 1.05;

// Sixty parameter lines that each send a query, as the shipped templates do.
QByteArray SixtyLineTemplate() {
    const char *pairs[][2] = {{"snv", "gnv"},
                              {"sna", "gna"},
                              {"setnstopdecel", "getnstopdecel"},
                              {"setpitch", "getpitch"},
                              {"setncalswdist", "getncalswdist"},
                              {"setclperiod", "getclperiod"}};
    QByteArray text = "################\n# Clone-Config-Version: 1.00\n################\n";
    for (int line = 0; line < BodyLines; ++line) {
        if (line < 50) {
            const auto &pair = pairs[line % 6];
            text += QByteArray("$0.1 % ") + pair[0] + ";% " + pair[1] + '\n';
        } else {
            const QByteArray index = QByteArray::number(line - 50);
            text += "$0.1 " + index + " % setuv;" + index + " % getuv\n";
        }
    }
    return text;
}

void Report(const char *name, qint64 measuredMs, qint64 pacedMs) {
    const double ratio = double(measuredMs) / double(pacedMs);
    std::printf("%-15s measured %6lld ms, pacing %6lld ms, ratio %.3f (goal <= %.2f) %s\n", name,
                static_cast<long long>(measuredMs), static_cast<long long>(pacedMs), ratio, Goal,
                ratio <= Goal ? "ok" : "MISS");
}

void BenchCreation(QStringList &clone) {
    f_mkclone->show();
    const int tick = f_mkclone->Timer1->interval();
    const int headerQueries = 3; // serial number, type, options
    QElapsedTimer clock;
    clock.start();
    f_mkclone->btn_crtClick();
    // The last tick returns only after the finished list has been shown.
    while (!f_mkclone->btn_save->isEnabled())
        QTest::qWait(1);
    const qint64 measured = clock.elapsed();
    const qint64 paced =
        headerQueries * HeaderPauseMs + BodyLines * tick + 2 * (tick / 3) + ShowResultMs;
    clone = f_mkclone->CloneLines();
    if (clone.filter("ERROR").size() > 0)
        std::printf("creation reported errors\n");
    Report("clone creation", measured, paced);
    f_mkclone->close();
}

void BenchDownload(const QStringList &clone) {
    qint64 passedItems = 0;
    qint64 sentLines = 0;
    int selected = 0;
    for (const DownloadEntry &entry : BuildDownloadList(clone, 1, false)) {
        if (entry.kind == DownloadEntry::Kind::CloneLine) {
            passedItems += entry.fileLine - selected + 1;
            selected = entry.fileLine;
        }
        if (entry.active)
            ++sentLines;
    }
    f_dlclone->LoadLines(clone, false);
    f_dlclone->show();
    QElapsedTimer clock;
    clock.start();
    f_dlclone->btn_downClick();
    const qint64 measured = clock.elapsed();
    const qint64 paced = DefaultsMs + passedItems * ItemPassMs + sentLines * Link.PollInterval;
    Report("clone download", measured, paced);
    f_dlclone->close();
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageRecorder said; // "Save clone-parameters to the SMC?" is answered No
    WindowsFixture windows;
    windows.installControllerData();
    windows.writeFile("controller/tarvex-nt/makeclone.txt", SixtyLineTemplate());
    SimProcess sim;
    if (!sim.started()) {
        std::fprintf(stderr, "smcsim did not start\n");
        return 1;
    }
    f_main->show(); // reads the settings, which point the link elsewhere
    sim.useTcp();
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    if (!Link.Connected) {
        std::fprintf(stderr, "cannot connect to smcsim\n");
        return 1;
    }
    f_main->Timer1->stop();
    std::printf("%d template lines, PollInterval %d ms\n", BodyLines, Link.PollInterval);
    QStringList clone;
    BenchCreation(clone);
    BenchDownload(clone);
    return 0;
}
