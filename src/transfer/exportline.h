#pragma once

#include "link/controllertype.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Answer;

// Stands where the controller reported no value: in a settings file's line, in
// a read-out below its command. A download never sends a line that holds it.
inline const QString NotReportedMark = QStringLiteral("###");

// One line of an export template becomes one line of the settings file. In the
// template, "{...}" holds a query in which the first "#" stands for the axis,
// "&n" places word n of its reply (0: all of it; the reply goes to the start of
// the line without "&"), and the first "[" and "]" are dropped.

// The query of the line, its first "#" replaced by the axis; empty for none.
QString ExportQuery(const QString &line, int axis);

// Index of the first template line whose reply mark "&" is not followed by a
// digit, which would leave the line without a meaning.
std::optional<int> FindBadReplyMark(const QStringList &lines);

struct ExportedLine {
    QString text;
    QString serialNumber; // the reply when the query is "getserialno"; empty when not reported
};

// The query's reply: trimmed; no reply (no quotes either) becomes NotReportedMark.
using ExportQueryFunction = std::function<QString(const QString &query)>;
ExportedLine ProcessExportLine(QString line, int axis, const ExportQueryFunction &query);

// What the settings file holds for an answer: the reply trimmed; NotReportedMark
// for a missing answer and for an empty one that was not a quoted empty text.
QString ExportReplyText(const Answer &answer);

// The name the export proposes: the serial number of the export, or for types
// whose serial number the program reads at connect that one and the axis; at
// least eight characters.
QString ExportFileSerial(const QString &exportSerial, const ControllerTraits &type,
                         const QString &linkSerial, int axis);
