/*
 * Asks and clears the error state of an axis in either of the two dialects a controller may speak,
 * and bundles the two answers a transfer checks after each line. CheckErrorState asks the error
 * query, then the stack query, and clears only afterwards, so the error answer is taken before any
 * clear.
 */
#include "transfer/errorstate.h"

#include "common/eventwait.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "link/outofstep.h"

#include <QCoreApplication>

namespace {
// The transfers ask these between lines, with events let through anyway: a
// late answer to the last question is waited out the same way.
Answer askState(const QString &command, const QString &orvanCommand, int axis) {
    SettleLettingEventsThrough();
    // The two-axis dialect asks the device as a whole, so the axis number is not sent.
    if (Link.Controller.traits.speaksOrvan())
        return Query(orvanCommand, QString(), 0);
    return Query(QString(), command, axis);
}
} // namespace

Answer AskErrorState(int axis) {
    return askState("gne", "ge", axis);
}

Answer AskStackState(int axis) {
    return askState("ngsp", "gsp", axis);
}

void ClearErrorState(int axis) {
    if (Link.Controller.traits.speaksOrvan())
        Send("clear", QString(), 0);
    else
        Send(QString(), "nclear", axis);
}

void WaitForNoError(int axis) {
    (void)AskUntilZero([axis] { return AskErrorState(axis); },
                       [] { QCoreApplication::processEvents(); });
}

QString ErrorCheck::why() const {
    if (clean())
        return {};
    // One "0" with the other answer missing gives "no answer to the check": only an answer that
    // came and is not "0" counts as an error.
    if ((error && !ReportsNoError(error)) || (stack && !ReportsNoError(stack)))
        return QStringLiteral("error reported");
    return QStringLiteral("no answer to the check");
}

std::optional<int> ErrorCheck::errorNumber() const {
    bool ok = false;
    // " 12" gives 12; "12a" and "0" give nothing.
    const int number = error.text().trimmed().toInt(&ok);
    if (!error || !ok || number == 0)
        return std::nullopt;
    return number;
}

ErrorCheck CheckErrorState(int axis, int pauseMs) {
    WaitProcessingEvents(pauseMs);
    Answer error = AskErrorState(axis);
    WaitProcessingEvents(pauseMs);
    Answer stack = AskStackState(axis);
    if (!ReportsNoError(stack))
        ClearErrorState(axis);
    return {std::move(error), std::move(stack)};
}
