#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file without their line ends (LF or CR LF), or nothing
// when the file cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString &path);

// Writes the lines, each ended by LF, through a temporary file that replaces the
// old one only once everything is written. On failure returns false and, when
// errorText is given, says why.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *errorText = nullptr);

// The name whose previous content a rewrite keeps: the extension becomes "bak".
QString BackupPath(const QString &path);
// As WriteTextLines, but an existing file is first copied to its backup name,
// replacing an older backup, so the previous content survives the new one.
bool WriteTextLinesKeepingBackup(const QString &path, const QStringList &lines,
                                 QString *errorText = nullptr);
