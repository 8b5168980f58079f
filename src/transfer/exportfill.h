#pragma once

#include "transfer/transferend.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A whole export template filled from one axis.

struct ExportSteps {
    // Asked between template lines; true ends the export without a file.
    std::function<bool()> stopRequested;
    // Before each template line: its index (from 0) and the number of lines.
    std::function<void(int line, int total)> progress;
};

// A query of the template that got no answer; its value is written NotReportedMark.
struct UnansweredQuery {
    int line; // template line, from 0
    QString query;
    QString why; // "no answer", "link lost"
};

struct FilledExport {
    TransferEnd end = TransferEnd::Completed;
    QStringList lines;
    QString serialNumber; // the reply to the template's "getserialno"; empty when not reported
    int queries = 0;      // template lines that asked the controller
    QList<UnansweredQuery> unanswered;
};

// Asks the axis line by line, letting events through between the lines so that
// the window stays alive and a stop is seen; nothing more is asked once the link
// is gone or a stop was asked for.
FilledExport FillExportTemplate(const QStringList &templateLines, int axis,
                                const ExportSteps &steps);

// Asked before an export with unanswered queries is saved.
QString ExportUnansweredQuestion(const FilledExport &filled);
