#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A list file is outside input: it may hold any bytes. Its lines reach the wire
// as they stand, so a stray CR or NUL inside a line would put other bytes or a
// second command on the line than the list shows.

// Longer lines cannot be commands; they are cut so that the window stays quick.
constexpr int MaxListLineChars = 4096;

// A line as the list keeps it: control characters other than tab inside the line
// become spaces, and the line is cut at MaxListLineChars. cut tells whether it was.
QString CleanListLine(const QString &line, bool *cut = nullptr);

struct ListFile {
    QStringList lines; // cleaned, without the end marker
    int cutLines = 0;  // how many were longer than MaxListLineChars
};

// The lines of a list file (LF or CR LF), or nothing when it cannot be read;
// why then says what the system said.
std::optional<ListFile> ReadListFile(const QString &path, QString *why = nullptr);

// The list the list editor's text gives: lines trimmed, blank ones dropped, all
// but comments in small letters, the end marker appended. A "# cycles " line
// in any letter case sets loopCount (the last one wins); it is left alone when
// there is none.
QStringList ListFromEditor(const QStringList &editorLines, int &loopCount);
