// Opens File > Recent Files of the main window with a recent.txt of ten lines
// and with one of 200,000 lines (a list no version of the program writes, as a
// damaged or foreign file may be), the first opening after the file changed and
// the openings after it, and prints each time and the ratio of the large list's
// to the small one's. Goal: the first opening under 100 ms, later ones at the
// small list's cost (ratio about 1).
#include "common/recentfiles.h"
#include "mainwin/u_main.h"
#include "uifixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int HugeLines = 200000;
constexpr int SmallLines = 10;
constexpr int LaterOpenings = 51;
constexpr double FirstOpeningGoalMs = 100;

void writeList(const WindowsFixture &windows, int lines) {
    QByteArray content;
    for (int i = 0; i < lines; ++i)
        content += (i % 2 ? "sc2\t" : "ubt\t") +
                   windows.path("gone" + QString::number(i)).toUtf8() +
                   (i % 2 ? ".sc2\n" : ".ubt\n");
    windows.writeFile(RecentFileName, content);
}

double openMenuMs() {
    QElapsedTimer clock;
    clock.start();
    emit f_main->mi_recent->aboutToShow();
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Openings {
    double firstMs = 0;
    double laterMs = 0; // median
};

Openings measure(const WindowsFixture &windows, int lines) {
    writeList(windows, lines);
    Openings result;
    result.firstMs = openMenuMs();
    std::vector<double> later;
    for (int i = 0; i < LaterOpenings; ++i)
        later.push_back(openMenuMs());
    std::nth_element(later.begin(), later.begin() + LaterOpenings / 2, later.end());
    result.laterMs = later[LaterOpenings / 2];
    return result;
}
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    const Openings small = measure(windows, SmallLines);
    const Openings huge = measure(windows, HugeLines);
    std::printf("recent.txt of %d lines: first opening %.2f ms, later openings %.3f ms\n",
                SmallLines, small.firstMs, small.laterMs);
    std::printf("recent.txt of %d lines: first opening %.2f ms, later openings %.3f ms\n",
                HugeLines, huge.firstMs, huge.laterMs);
    std::printf("ratio large/small: first opening %.2f, later openings %.2f\n",
                huge.firstMs / small.firstMs, huge.laterMs / small.laterMs);
    std::printf("first opening of the large list %s the %.0f ms goal\n",
                huge.firstMs < FirstOpeningGoalMs ? "meets" : "misses", FirstOpeningGoalMs);
    return 0;
}
