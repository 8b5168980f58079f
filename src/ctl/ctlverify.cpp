/*
 * Checks a clone file against the live values of one axis. RunVerify reads the file, records file
 * and axis in the report document, opens the link to that axis and refuses controllers that cannot
 * make clone files. refusedClone then checks the file's identity against the axis; differences
 * only in the serial number pass. Only then is the live clone read and compared value by value.
 * Each difference goes into the document's "differences" array and also out as a tab-separated
 * line, and the exit code is Done when the values agree and FailedLines when they differ.
 */
#include "ctl/ctlbackup.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/clonecompare.h"
#include "transfer/downloadtarget.h"

namespace {
// An absent value becomes JSON null, so the report can tell a missing value apart from an empty
// one.
QJsonValue orNull(const std::optional<QString> &value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

// A drift check compares what can be compared: the serial number may differ (a
// spare), the controller type may not.
CtlOutcome refusedClone(const QStringList &lines, const QString &path, int axis) {
    const DownloadCheck check =
        CheckDownload(CloneFileIdentity(lines), {axis}, {}, "the clone", false);
    // An unanswered identity question means a lost link when the link has become unusable;
    // otherwise it is a link failure that names the target that did not answer.
    if (check.unanswered)
        return LinkUnusable()
                   ? LinkLostFailure()
                   : CtlFailure{CtlExit::LinkFailed, UnansweredTargetText(*check.unanswered)};
    // The first difference that is not only the serial number refuses the file; when every
    // difference is serial-only, the loop falls through.
    for (const IdentityDifference &difference : check.differences) {
        if (!difference.serialOnly)
            return CtlFailure{CtlExit::Mismatch,
                              QString("%1: %2 (axis %3)").arg(path, difference.text).arg(axis)};
    }
    // No outcome means the file may go on to the value comparison.
    return std::nullopt;
}

// "12\t% snv\t10.000000\t25.500000": where, what, the file's value and the live one.
QString differenceLine(const CloneValueDifference &difference) {
    // A difference with no file line (fileLine 0 or less) shows "-" in the first column, and a
    // value missing on either side shows "-" as well.
    return QString("%1\t%2\t%3\t%4")
        .arg(difference.fileLine > 0 ? QString::number(difference.fileLine) : QString("-"))
        .arg(difference.command, difference.fileValue.value_or("-"),
             difference.liveValue.value_or("-"));
}
} // namespace

int RunVerify(CtlContext &context) {
    CtlReport &report = context.report;
    const int axis = *context.options.axis;
    const QString path = context.options.arguments.first();
    // ReadCtlFile reports its own failure; the verify then ends as a usage error.
    const std::optional<QStringList> lines = ReadCtlFile(path, report);
    if (!lines)
        return CtlExit::Usage;
    QJsonObject &doc = report.document();
    doc["file"] = path;
    doc["axis"] = axis;
    // OpenLinkToAxis returns an exit code only when the link could not be opened.
    if (const auto failed = OpenLinkToAxis(context, axis))
        return *failed;
    if (!Link.Controller.traits.cloneCreation)
        return report.fail(CtlExit::Mismatch,
                           "clone files are not made of " + Link.Controller.word + " controllers");
    if (const CtlOutcome refused = refusedClone(*lines, path, axis))
        return report.fail(*refused);

    const LiveCloneOutcome read = ReadLiveClone(axis, context);
    // An interrupted read ends with its own code and reports no failure; any other failure goes to
    // the report.
    if (const auto *failure = std::get_if<CtlFailure>(&read))
        return failure->exitCode == CtlExit::Interrupted ? CtlExit::Interrupted
                                                         : report.fail(*failure);
    const LiveClone &live = std::get<LiveClone>(read);
    // The file's lines are compared against both the live template body and the live body.
    const CloneComparison comparison = CompareCloneValues(*lines, live.templateBody, live.body);

    QJsonArray differences;
    for (const CloneValueDifference &difference : comparison.differences) {
        differences << QJsonObject{
            {"line", difference.fileLine > 0 ? QJsonValue(difference.fileLine) : QJsonValue()},
            {"command", difference.command},
            {"file", orNull(difference.fileValue)},
            {"live", orNull(difference.liveValue)}};
        report.line(differenceLine(difference));
    }
    doc["compared"] = comparison.compared;
    doc["differences"] = differences;
    // For example, 0 differences out of 40 compared give "agrees" true, the line "the 40 values
    // agree with axis 2" and Done; 3 differences give "3 of 40 values differ" and FailedLines.
    doc["agrees"] = differences.isEmpty();
    if (differences.isEmpty()) {
        report.line(QString("%1: the %2 values agree with axis %3")
                        .arg(path)
                        .arg(comparison.compared)
                        .arg(axis));
        return CtlExit::Done;
    }
    report.message(QString("%1: %2 of %3 values differ from axis %4")
                       .arg(path)
                       .arg(differences.size())
                       .arg(comparison.compared)
                       .arg(axis));
    return CtlExit::FailedLines;
}
