#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file without their line ends (LF or CR LF), or nothing
// when the file cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString &path);
