/*
 * Checks the text of each option and keeps it in CtlOptions. A Take function returns empty when it
 * accepts the value, or a phrase naming what it wanted, which the parser builds into its error.
 * Numbers go through numberIn, which accepts only text that QString::toInt reads as an int inside
 * an inclusive range.
 */
#include "ctl/ctloptionvalues.h"

#include "ctl/ctloptions.h"
#include "link/linkstate.h"

namespace {
// Both bounds are inclusive: with lowest 1, "1" gives 1 and "0" gives nothing. Text toInt cannot
// read, or that overflows an int, fails through ok.
std::optional<int> numberIn(const QString &text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

constexpr int LongestWatchIntervalMs = 3600000;
} // namespace

// HOST:PORT, the host of an IPv6 address in brackets.
QString TakeTcpAddress(const QString &value, CtlOptions &options) {
    // The last colon is used, so the colons of an IPv6 address stay in the host: "[::1]:8080"
    // gives host "::1" and port "8080". Every check comes before anything is stored, so a refused
    // address leaves the options as they were.
    const qsizetype colon = value.lastIndexOf(':');
    QString host = value.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    const QString port = value.mid(colon + 1);
    if (colon < 0 || host.isEmpty() || !numberIn(port, 1, 65535))
        return "HOST:PORT with a port from 1 to 65535";
    options.tcpHost = host;
    options.tcpPort = port;
    return {};
}

QString TakeSerialDevice(const QString &value, CtlOptions &options) {
    options.serialDevice = value;
    return {};
}

QString TakeBaudRate(const QString &value, CtlOptions &options) {
    if (!numberIn(value, 1, 100000000))
        return "a positive number";
    options.baudRate = value;
    return {};
}

QString TakeLastController(const QString &value, CtlOptions &options) {
    // The optional is itself the test, so a refused value leaves lastController unset.
    options.lastController = numberIn(value, 1, MaxAxis);
    if (!options.lastController)
        return "a number from 1 to 16";
    return {};
}

QString TakeDataDir(const QString &value, CtlOptions &options) {
    options.dataDir = value;
    return {};
}

QString TakeDebugFile(const QString &value, CtlOptions &options) {
    options.debugFile = value;
    return {};
}

// "all" reaches here only from a command that allows it.
QString TakeAxis(const QString &value, CtlOptions &options) {
    // Both fields are set on each call: "all" gives allAxes true and no axis, because toInt cannot
    // read it; "3" gives allAxes false and axis 3.
    options.allAxes = value == "all";
    options.axis = numberIn(value, 1, MaxAxis);
    if (!options.allAxes && !options.axis)
        return "a number from 1 to 16";
    return {};
}

QString TakeLoops(const QString &value, CtlOptions &options) {
    options.loops = numberIn(value, 1, 1000000);
    if (!options.loops)
        return "a positive number";
    return {};
}

QString TakeInterval(const QString &value, CtlOptions &options) {
    const auto interval = numberIn(value, 1, LongestWatchIntervalMs);
    if (!interval)
        return "a number of milliseconds from 1 to 3600000";
    // The default interval is replaced only when the value is taken.
    options.intervalMs = *interval;
    return {};
}

QString TakeCount(const QString &value, CtlOptions &options) {
    options.count = numberIn(value, 1, 1000000000);
    if (!options.count)
        return "a positive number";
    return {};
}
