#include "ctl/ctloptionvalues.h"

#include "ctl/ctloptions.h"
#include "link/linkstate.h"

namespace {
std::optional<int> numberIn(const QString &text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}
} // namespace

// HOST:PORT, the host of an IPv6 address in brackets.
QString TakeTcpAddress(const QString &value, CtlOptions &options) {
    const qsizetype colon = value.lastIndexOf(':');
    QString host = value.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    const QString port = value.mid(colon + 1);
    if (colon < 0 || host.isEmpty() || !numberIn(port, 1, 65535))
        return "--tcp wants HOST:PORT with a port from 1 to 65535, not '" + value + "'";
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
        return "--baud wants a positive number, not '" + value + "'";
    options.baudRate = value;
    return {};
}

QString TakeLastController(const QString &value, CtlOptions &options) {
    options.lastController = numberIn(value, 1, MaxAxis);
    if (!options.lastController)
        return "--last-controller wants a number from 1 to 16, not '" + value + "'";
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

// Every command that takes --axis takes "all" here; one that wants a single axis
// refuses it once the command is known.
QString TakeAxis(const QString &value, CtlOptions &options) {
    options.allAxes = value == "all";
    options.axis = numberIn(value, 1, MaxAxis);
    if (!options.allAxes && !options.axis)
        return "--axis wants a number from 1 to 16 or 'all', not '" + value + "'";
    return {};
}

QString TakeLoops(const QString &value, CtlOptions &options) {
    options.loops = numberIn(value, 1, 1000000);
    if (!options.loops)
        return "--loops wants a positive number, not '" + value + "'";
    return {};
}
