/*
 * Fills an export template one line at a time. Each line goes to ProcessExportLine with a query
 * function that counts the questions, waits out the link and records any that went unanswered.
 * Between lines the loop watches for a stop and a lost link.
 */
#include "transfer/exportfill.h"

#include "link/exchange.h"
#include "link/link.h"
#include "link/outofstep.h"
#include "transfer/exportline.h"

#include <QCoreApplication>

FilledExport FillExportTemplate(const QStringList &templateLines, int axis,
                                const ExportSteps &steps) {
    FilledExport filled;
    const int total = int(templateLines.size());
    for (int i = 0; i < total; ++i) {
        // Events are processed before the stop check, so a stop asked for since the last line is
        // seen now.
        QCoreApplication::processEvents();
        if (steps.stopRequested()) {
            filled.end = TransferEnd::Stopped;
            return filled;
        }
        steps.progress(i, total);
        const auto ask = [&filled, i](const QString &query) {
            ++filled.queries;
            SettleLettingEventsThrough();
            // The axis travels inside the query text, put there by ExportQuery, so the axis
            // argument is 0.
            const Answer answer = Query(query, QString(), 0);
            if (!answer)
                filled.unanswered << UnansweredQuery{i, query, answer.describe()};
            return ExportReplyText(answer);
        };
        const ExportedLine exported = ProcessExportLine(templateLines[i], axis, ask);
        // On a lost link the current line is not kept; the lines before it stay in filled.
        if (LinkUnusable()) {
            filled.end = TransferEnd::LinkLost;
            return filled;
        }
        filled.lines << exported.text;
        if (!exported.serialNumber.isEmpty())
            filled.serialNumber = exported.serialNumber;
    }
    return filled;
}

QString ExportUnansweredQuestion(const FilledExport &filled) {
    return QString("%1 of %2 queries got no answer; their values are written \"%3\" and a "
                   "download does not send those lines.\rSave the export anyway?")
        .arg(filled.unanswered.size())
        .arg(filled.queries)
        .arg(NotReportedMark);
}
