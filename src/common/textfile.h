#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file without their line ends (LF or CR LF), or nothing
// when the file cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString &path);

// Replaces the file with the lines, each ended by LF, written whole before the
// old content goes. On failure returns false and, when errorText is given, says why.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *errorText = nullptr);
