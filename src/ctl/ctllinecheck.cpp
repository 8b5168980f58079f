/*
 * Checks whether the controllers took each line that send and run give them, and tells what they
 * report. AxesToIdentify picks the axes to identify before sending. ClearStandingErrors checks and
 * clears them before the first line, and CheckLineErrors checks them after each line. For the
 * latter, CheckedAddress names the axes, as a renumbering line changes them. Each check asks an
 * axis for its error and stack state, clears an error that would stay, and gives a CtlAxisError.
 * Callers turn these into messages and JSON with DescribeAll, ErrorsJson and TellStandingErrors.
 */
#include "ctl/ctllinecheck.h"

#include "common/shared.h"
#include "ctl/ctlreport.h"
#include "link/errortexts.h"
#include "link/identify.h"
#include "link/linkstate.h"
#include "transfer/errorstate.h"

#include <QJsonValue>
#include <QStringList>
#include <algorithm>

namespace {
// The trimmed reply when the answer holds one, else the answer's own account of why it has none.
QString replyOf(const Answer &answer) {
    return answer ? answer.text().trimmed() : answer.describe();
}

// A clean check gives nothing. Otherwise the error number is looked up in the error texts of the
// connected controller type, and the raw error and stack replies are kept for describe().
std::optional<CtlAxisError> checkAxis(int axis) {
    const ErrorCheck check = CheckErrorState(axis, 0);
    if (check.clean())
        return std::nullopt;
    // An error without a stack stays until it is cleared; the next line's
    // check must not find it again.
    if (check.error && !ReportsNoError(check.error) && ReportsNoError(check.stack))
        ClearErrorState(axis);
    CtlAxisError found;
    found.axis = axis;
    found.why = check.why();
    found.number = check.errorNumber();
    if (found.number)
        found.text = ErrorText(BaseDir, Link.ControllerDir, *found.number).value_or(QString());
    found.state =
        QString("error state %1, stack %2").arg(replyOf(check.error), replyOf(check.stack));
    return found;
}

QList<CtlAxisError> checkAxes(const QList<int> &axes) {
    QList<CtlAxisError> found;
    for (int axis : axes) {
        if (const auto error = checkAxis(axis))
            found << *error;
    }
    return found;
}
} // namespace

// Any line to every axis, or lines naming no axis at all, mean the whole bus is scanned. Otherwise
// duplicates are dropped and the axes sorted: lines addressing {3} and {3, 1} give [1, 3].
std::optional<QList<int>> AxesToIdentify(const QList<LineAddress> &addresses) {
    QList<int> axes;
    for (const LineAddress &address : addresses) {
        if (address.to == LineAddress::To::EveryAxis)
            return std::nullopt;
        for (int axis : address.axes) {
            if (!axes.contains(axis))
                axes << axis;
        }
    }
    if (axes.isEmpty())
        return std::nullopt;
    std::sort(axes.begin(), axes.end());
    return axes;
}

// Only for "setaxisno", compared without regard to case. When the line's first space-separated
// field is a number from 1 to MaxAxis, that axis alone is checked; otherwise the line's own
// address is used.
LineAddress CheckedAddress(const QString &line, const QString &keyword) {
    if (keyword.compare("setaxisno", Qt::CaseInsensitive) != 0)
        return AddressOf(line);
    bool ok = false;
    const int renumbered = line.section(' ', 0, 0, QString::SectionSkipEmpty).toInt(&ok);
    if (!ok || renumbered < 1 || renumbered > MaxAxis)
        return AddressOf(line);
    return {LineAddress::To::Axes, {renumbered}};
}

QString CtlAxisError::describe() const {
    // Any why other than "error reported" is told as no answer. An error without a number falls
    // back to the raw state replies.
    if (why != QStringLiteral("error reported"))
        return QString("axis %1 did not answer the error check").arg(axis);
    if (!number)
        return QString("axis %1 reports an error (%2)").arg(axis).arg(state);
    const QString said = QString("axis %1 reports error %2").arg(axis).arg(*number);
    return text.isEmpty() ? said : said + " (" + text + ")";
}

QJsonObject CtlAxisError::toJson() const {
    QJsonObject json{
        {"axis", axis}, {"why", why}, {"error", number ? QJsonValue(*number) : QJsonValue()}};
    if (!text.isEmpty())
        json["text"] = text;
    return json;
}

QList<CtlAxisError> CheckLineErrors(const LineAddress &address) {
    // A line to no axis is not checked at all; a line to every axis checks each axis PresentAxes()
    // gives.
    switch (address.to) {
    case LineAddress::To::NoAxis:
        return {};
    case LineAddress::To::EveryAxis:
        return checkAxes(PresentAxes());
    case LineAddress::To::Axes:
        break;
    }
    return checkAxes(address.axes);
}

// Unlike AxesToIdentify, only axes the link marks present are kept, so an axis that is absent is
// not asked. Duplicates go and the order is ascending; checkAxis clears what it finds on each.
QList<CtlAxisError> ClearStandingErrors(const QList<LineAddress> &addresses) {
    QList<int> axes;
    for (const LineAddress &address : addresses) {
        const QList<int> addressed =
            address.to == LineAddress::To::EveryAxis ? PresentAxes() : address.axes;
        for (int axis : addressed) {
            if (Link.AxisPresent[axis] && !axes.contains(axis))
                axes << axis;
        }
    }
    std::sort(axes.begin(), axes.end());
    return checkAxes(axes);
}

QString DescribeAll(const QList<CtlAxisError> &errors) {
    QStringList said;
    for (const CtlAxisError &error : errors)
        said << error.describe();
    return said.join("; ");
}

QJsonArray ErrorsJson(const QList<CtlAxisError> &errors) {
    QJsonArray json;
    for (const CtlAxisError &error : errors)
        json << error.toJson();
    return json;
}

void TellStandingErrors(const QList<CtlAxisError> &standing, CtlReport &report) {
    // "standingErrors" is set even when nothing was found, as an empty array; the message goes out
    // only when errors were found.
    report.document()["standingErrors"] = ErrorsJson(standing);
    if (!standing.isEmpty())
        report.message("before the first line " + DescribeAll(standing) + "; cleared");
}
