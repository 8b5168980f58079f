// Prints the wall time of "tarvexctl backup" of every axis of smcsim's demo bus
// next to the pacing clone creation itself gives the controllers (a tick of
// twice the poll interval per template line, 30 ms after each header query),
// the time from starting tarvexctl to its first byte on the wire, the median
// of several starts, and the time of a single "send" against a settings file
// naming 16 axes next to a scan of those 16.
#include "mainwin/settingsfile.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Starts = 9;
constexpr int BoundMs = 300000;
// What the creation asks for the header of a tarvex-nt clone: serial number,
// identity and options, each followed by a 30 ms pause.
constexpr int HeaderQueries = 3;
constexpr int HeaderPauseMs = 30;
constexpr int PollIntervalMs = 125;

QStringList linkTo(quint16 port) {
    return {"--data", SourceDataDir(), "--tcp", "127.0.0.1:" + QString::number(port)};
}

void backupNextToItsPacing(const SimProcess &sim) {
    QTemporaryDir target;
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(TARVEXCTL_PATH,
                  linkTo(sim.port()) +
                      QStringList{"--last-controller", "3", "--json", "backup", target.path()});
    if (!process.waitForFinished(BoundMs) || process.exitCode() != 0) {
        std::printf("backup failed: %s\n", process.readAllStandardError().constData());
        return;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const QJsonArray axes =
        QJsonDocument::fromJson(process.readAllStandardOutput()).object()["axes"].toArray();
    double pacing = 0;
    int lines = 0;
    for (const QJsonValue &axis : axes) {
        lines += axis["bodyLines"].toInt();
        pacing +=
            (axis["bodyLines"].toInt() * 2 * PollIntervalMs + HeaderQueries * HeaderPauseMs) / 1e3;
    }
    std::printf("backup of %lld axes (%d template lines): %.2f s, the creation's pacing "
                "%.2f s, ratio %.3f (goal: at most 1.05)\n",
                static_cast<long long>(axes.size()), lines, seconds, pacing, seconds / pacing);
}

// From the start of the process to the moment its first byte reaches the
// controller's end: the scan's first question.
double firstByteMs() {
    QTcpServer controller;
    controller.listen(QHostAddress::LocalHost);
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(TARVEXCTL_PATH,
                  linkTo(controller.serverPort()) + QStringList{"--last-controller", "1", "scan"});
    double ms = -1;
    if (controller.waitForNewConnection(BoundMs)) {
        QTcpSocket *line = controller.nextPendingConnection();
        if (line->bytesAvailable() > 0 || line->waitForReadyRead(BoundMs))
            ms = double(clock.nsecsElapsed()) / 1e6;
    }
    process.waitForFinished(BoundMs);
    return ms;
}

// A data directory whose settings point at the simulator and name 16 axes,
// as a machine set up for a full bus would have it.
QString sixteenAxisData(const QTemporaryDir &home, quint16 port) {
    const QString data = home.filePath("data");
    QDir().mkpath(data);
    QFile::link(SourceDataDir() + "/controller", data + "/controller");
    ProgramSettings settings = StartupSettings();
    settings.UseTcp = true;
    settings.TcpAddress = "127.0.0.1";
    settings.TcpPort = QString::number(port);
    settings.LastController = 16;
    WriteSettingsFile(data + "/tarvexterm.cfg", settings);
    return data;
}

// The wall time of one run of tarvexctl, in ms; -1 when it failed.
double runMs(const QStringList &arguments) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(TARVEXCTL_PATH, arguments);
    if (!process.waitForFinished(BoundMs) || process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void singleCommandNextToAScan(const SimProcess &sim) {
    QTemporaryDir home;
    const QStringList data{"--data", sixteenAxisData(home, sim.port())};
    std::vector<double> sends;
    for (int run = 0; run < Starts; ++run)
        sends.push_back(runMs(data + QStringList{"send", "1 np"}));
    std::sort(sends.begin(), sends.end());
    const double scan = runMs(data + QStringList{"scan"});
    const double send = sends[Starts / 2];
    std::printf("send \"1 np\" with settings naming 16 axes: median %.1f ms of %d runs "
                "(goal: at most 100 ms); a scan of those 16 axes, what each command cost "
                "before: %.1f ms; ratio %.3f\n",
                send, Starts, scan, scan > 0 ? send / scan : -1.0);
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    SimProcess sim;
    if (!sim.started())
        return 1;
    backupNextToItsPacing(sim);
    singleCommandNextToAScan(sim);
    std::vector<double> starts;
    for (int run = 0; run < Starts; ++run)
        starts.push_back(firstByteMs());
    std::sort(starts.begin(), starts.end());
    std::printf("start to first byte on the wire: median %.1f ms of %d starts, fastest %.1f ms "
                "(goal: at most 50 ms)\n",
                starts[Starts / 2], Starts, starts.front());
    return 0;
}
