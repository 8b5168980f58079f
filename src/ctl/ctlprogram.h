#pragma once

#include <QString>
#include <QStringList>

// tarvexctl from its arguments (without the program name) to its exit code.
// shippedDataDir: the data installed beside the program, used when the data
// directory holds none yet.
int RunTarvexctl(const QStringList &arguments, const QString &shippedDataDir);
