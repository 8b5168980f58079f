#pragma once

#include <QString>

struct CtlOptions;

// How the value of each option is checked and kept in the options. Each returns
// why the value is refused, empty when it was taken. An option offered by several
// commands is taken by the same function for all.
QString TakeTcpAddress(const QString &value, CtlOptions &options);
QString TakeSerialDevice(const QString &value, CtlOptions &options);
QString TakeBaudRate(const QString &value, CtlOptions &options);
QString TakeLastController(const QString &value, CtlOptions &options);
QString TakeDataDir(const QString &value, CtlOptions &options);
QString TakeDebugFile(const QString &value, CtlOptions &options);
QString TakeAxis(const QString &value, CtlOptions &options);
QString TakeLoops(const QString &value, CtlOptions &options);
