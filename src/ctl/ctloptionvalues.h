#pragma once

#include <QString>

struct CtlOptions;

// How the value of each option is checked and kept in the options. Each returns
// what it wants instead ("a number from 1 to 16") when it refuses the value,
// empty when it was taken; the parser says which option wanted it and the words
// the command allows besides. An option offered by several commands is taken by
// the same function for all.
QString TakeTcpAddress(const QString &value, CtlOptions &options);
QString TakeSerialDevice(const QString &value, CtlOptions &options);
QString TakeBaudRate(const QString &value, CtlOptions &options);
QString TakeLastController(const QString &value, CtlOptions &options);
QString TakeDataDir(const QString &value, CtlOptions &options);
QString TakeDebugFile(const QString &value, CtlOptions &options);
QString TakeAxis(const QString &value, CtlOptions &options);
QString TakeLoops(const QString &value, CtlOptions &options);
QString TakeInterval(const QString &value, CtlOptions &options);
QString TakeCount(const QString &value, CtlOptions &options);
