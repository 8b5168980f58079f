#pragma once

#include "tableau/buttondef.h"

#include <QString>
#include <QStringList>
#include <optional>

// The tableau file (".ubt"): nine blocks of eleven lines, one per button in
// button order: a START marker, eight fields each led by three spaces, an END
// marker and an empty line.
constexpr int TableauBlockLines = 11;
constexpr int TableauFileLines = TableauButtonCount * TableauBlockLines;

// The 99 lines of the file, without their line ends.
QStringList TableauLines(const TableauButtons &buttons);

struct TableauReading {
    TableauButtons buttons{};
    int count = 0;      // buttons 1..count were read whole
    QStringList errors; // messages for the operator, in file order
    bool complete() const { return count == TableauButtonCount; }
};

// Reads positionally: markers are not looked at, the first three characters of
// each field line are dropped whatever they are, and missing lines read as
// empty. A bad axis line is reported and read as 0; a visible line that is no
// boolean ends the reading before that button, which is then not read at all.
// Control characters other than tab in the text fields become blanks, so a
// saved tableau reads back the same.
TableauReading ParseTableau(const QStringList &lines);
// Nothing when the file cannot be read.
std::optional<TableauReading> ReadTableauFile(const QString &path);

// A name without ".ubt" in it gets the extension appended.
QString CompletedTableauName(const QString &chosen);

struct TableauSaving {
    bool ok = false;
    QString path;   // the completed name written to
    QString backup; // where the previous file of that name went; empty when there was none
    QString error;  // for the operator, when not ok
};

// Completes the name, keeps an existing file of that name as its ".bak" and
// writes the whole file in one go: a failed write leaves the previous content
// both in place and in the backup.
TableauSaving SaveTableauFile(const QString &chosen, const TableauButtons &buttons);
