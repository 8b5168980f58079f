/*
 * Keeps at most one traffic log open and flushes each line as it is written. Opening always closes
 * any earlier log first and truncates the new file. Success is recorded in DebugLog.DebugOpen.
 * Lines are written only while both DebugOpen and DebugOn are set. Stamps come from a monotonic
 * clock, started on first use or on restart, or from the local time of day.
 */
#include "link/debuglog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <ctime>
#include <memory>

TDebugLog DebugLog;

namespace {
// A log, not a document: every line reaches the disk as it happens, so the
// record survives a crash and can be followed while the program runs.
std::unique_ptr<QFile> file;
QElapsedTimer debugClock;

constexpr qsizetype StampWidth = 11;

// On failure returns the file that could not be opened: each caller words the
// message for its own operator.
std::unique_ptr<QFile> openLog(const QString &path) {
    // Any open log is closed first, so reopening the same path starts an empty file, and a failed
    // open leaves no log at all.
    CloseDebugLog();
    auto opened = std::make_unique<QFile>(path);
    DebugLog.DebugOpen = opened->open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!DebugLog.DebugOpen)
        return opened;
    file = std::move(opened);
    return nullptr;
}
} // namespace

bool OpenDebugLog(const QString &directory, QString *errorText) {
    const auto failed = openLog(QDir(directory).filePath("debug.txt"));
    if (failed && errorText)
        *errorText = QString("Error creating \"debug.txt\": %1").arg(int(failed->error()));
    return !failed;
}

bool OpenDebugLogFile(const QString &path, QString *errorText) {
    const auto failed = openLog(path);
    if (failed && errorText)
        *errorText = "cannot write the traffic log " + path + ": " + failed->errorString();
    return !failed;
}

bool CloseDebugLog() {
    // Nothing open reports false. Otherwise the file is flushed before it is released.
    if (!DebugLog.DebugOpen)
        return false;
    DebugLog.DebugOpen = false;
    file->flush();
    file.reset();
    return true;
}

void WriteDebugLine(const QString &stamp, const QString &line) {
    if (!DebugLog.DebugOpen || !DebugLog.DebugOn)
        return;
    QString prefix;
    if (DebugLog.DebugTimeStamp) {
        prefix = stamp;
        // A stamp written with a decimal comma is normalised to a point.
        prefix.replace(',', '.');
        // Zero fill to 11 characters: "1.500000" becomes "0001.500000", followed by three spaces.
        prefix = prefix.rightJustified(StampWidth, '0') + "   ";
    }
    file->write((prefix + line).toLatin1() + '\n');
    file->flush();
}

void RestartDebugClock() {
    debugClock.restart();
}

QString ElapsedStamp(double seconds) {
    return QString::asprintf("%.6f", seconds);
}

QString ElapsedStamp() {
    // The first stamp without a prior restart starts the clock, so it reads near zero.
    if (!debugClock.isValid())
        debugClock.start();
    return ElapsedStamp(double(debugClock.nsecsElapsed()) / 1e9);
}

QString StartStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder of the epoch microseconds is the fraction of the current second, shown after
    // the seconds.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return QString::asprintf("%02d:%02d:%02d.%06lld", local.tm_hour, local.tm_min, local.tm_sec,
                             static_cast<long long>(micros));
}
