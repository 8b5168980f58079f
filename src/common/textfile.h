#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file without their line ends (LF or CR LF), or nothing
// when the file cannot be opened or read; errorText then receives the reason.
std::optional<QStringList> ReadTextLines(const QString &path, QString *errorText = nullptr);
// The same for no more than the first maxBytes of the file: a file that goes on
// beyond them loses the line they cut.
std::optional<QStringList> ReadLeadingTextLines(const QString &path, qint64 maxBytes);

// Writes the text whole to a temporary file that then replaces path, so a failed
// write leaves any previous file as it was. errorText receives the reason.
bool WriteTextFile(const QString &path, const QString &text, QString *errorText = nullptr);

// The name a file's previous version keeps: its extension replaced by ".bak"
// ("name.ubt" -> "name.bak"), or ".bak" appended when it has none.
QString BackupName(const QString &path);

// Copies path to BackupName(path), replacing an older backup; nothing to do for
// a file that does not exist yet or already bears that name. errorText receives
// the reason when the copy fails.
bool KeepBackup(const QString &path, QString *errorText = nullptr);

// Replaces the file with the lines, each ended by LF, written whole before the
// old content goes. On failure returns false and, when errorText is given, says why.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *errorText = nullptr);
