/*
 * Turns one export template line into one line of the export. The text in braces is the query,
 * with its first "#" set to the axis number. The reply, or the word a "&" and a digit pick from
 * it, takes the place of that mark. FindBadReplyMark finds lines whose mark lacks a digit.
 * ExportReplyText turns a missing reply into the not-reported mark.
 */
#include "transfer/exportline.h"

#include "link/exchange.h"
#include "transfer/transferpaths.h"

namespace {
const QString SettingsMark = QStringLiteral("Settings for Axis");

// The text between the first "{" and the first "}" after it.
QString braced(const QString &line) {
    const qsizetype open = line.indexOf('{');
    // The first "}" anywhere in the line is used, so one before the "{" leaves no query.
    const qsizetype close = line.indexOf('}');
    if (open < 0 || close <= open)
        return {};
    return line.mid(open + 1, close - open - 1);
}

void removeFirst(QString &line, QChar c) {
    const qsizetype at = line.indexOf(c);
    if (at >= 0)
        line.remove(at, 1);
}

// Word n of the reply (the last when it has fewer), all of it for 0.
QString selectWord(const QString &reply, int n) {
    if (n == 0)
        return reply;
    const QStringList words = reply.split(' ', Qt::SkipEmptyParts);
    // "10 20 30" with n 5 gives "30"; a reply of blanks only comes back as it is.
    return words.isEmpty() ? reply : words.value(std::min<qsizetype>(n, words.size()) - 1);
}

// The digit that follows the reply mark "&" at the position, if any.
std::optional<int> markDigit(const QString &line, qsizetype mark) {
    if (mark < 0 || mark + 1 >= line.size())
        return std::nullopt;
    const QChar digit = line[mark + 1];
    if (digit < '0' || digit > '9')
        return std::nullopt;
    return digit.digitValue();
}
} // namespace

QString ExportQuery(const QString &line, int axis) {
    QString query = braced(line);
    const qsizetype hash = query.indexOf('#');
    // "{# gnv}" on axis 2 asks "2 gnv".
    if (hash >= 0)
        query.replace(hash, 1, QString::number(axis));
    return query;
}

std::optional<int> FindBadReplyMark(const QStringList &lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype mark = line.indexOf('&');
        if (!braced(line).isEmpty() && mark >= 0 && !markDigit(line, mark))
            return i;
    }
    return std::nullopt;
}

ExportedLine ProcessExportLine(QString line, int axis, const ExportQueryFunction &query) {
    if (line.contains(SettingsMark))
        line += "  Current axis-No.: " + QString::number(axis);
    const QString command = ExportQuery(line, axis);
    ExportedLine exported;
    removeFirst(line, '[');
    removeFirst(line, ']');
    // A line without a query keeps its untrimmed text, less its first "[" and "]".
    if (command.isEmpty()) {
        exported.text = line;
        return exported;
    }
    QString reply = query(command);
    // The mark of a value the axis did not report would otherwise name the file.
    if (command.contains("getserialno") && reply != NotReportedMark)
        exported.serialNumber = reply;

    const qsizetype open = line.indexOf('{');
    line.remove(open, line.indexOf('}') - open + 1);
    qsizetype mark = line.indexOf('&');
    if (const auto digit = markDigit(line, mark)) {
        reply = selectWord(reply, *digit);
        line.remove(mark, 2);
    } else {
        // Without a digit after a "&", the reply goes to the front of the line and any "&" stays.
        mark = 0;
    }
    // Trace "Speed: &2 {# gnv}" with reply "100 200": the braces go, "&2" picks "200", and the
    // line becomes "Speed: 200".
    exported.text = line.insert(mark, reply).trimmed();
    return exported;
}

QString ExportReplyText(const Answer &answer) {
    const QString reply = answer.text().trimmed();
    // An empty reply that had a quote stays empty; only one without a quote becomes the
    // not-reported mark.
    return reply.isEmpty() && !answer.hadQuote() ? NotReportedMark : reply;
}

QString ExportFileSerial(const QString &exportSerial, const ControllerTraits &type,
                         const QString &linkSerial, int axis) {
    // These types name the file by the link's serial number and the axis: "52001" on axis 2 gives
    // "52001_Axis2" before padding.
    if (type.serialNumberAtConnect)
        return PaddedSerial(linkSerial + "_Axis" + QString::number(axis));
    return PaddedSerial(QString(exportSerial).remove('"'));
}
