#include "poll/axiserror.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "poll/statelamp.h"

namespace {
QString axisPrefix(int axis) {
    return QStringLiteral("Axis ") + QString::number(axis);
}

int errorNumberOf(const QString &reply) {
    bool ok = false;
    const int number = reply.trimmed().toInt(&ok);
    return ok ? number : 0;
}

// A controller of the orvan dialect names every error itself; the text arrives quoted. Without its
// answer the line keeps what it shows.
std::optional<QString> orvanMessage(int errorNumber, int axis) {
    const Answer answer = Query(QString::number(errorNumber) + " merrordecode", QString(), 0);
    if (!answer)
        return std::nullopt;
    return axisPrefix(axis) + ' ' + answer.text().trimmed();
}

// Error 13 switches the drive off; "AF" is the way back and is offered only then.
// Unanswered, the drive's state is unknown and "AF" stays as it is.
void showDriveState(int axis, AxisErrorView &view) {
    const Answer answer = Query(QString(), "getaxis", axis);
    if (!answer)
        return;
    const bool driveOff = answer.text().trimmed() == "0";
    view.cfEnabled = driveOff;
    view.cfColour = driveOff ? Lamp::Red : Lamp::Lime;
}
} // namespace

std::optional<QString> AxisErrorMessage(int errorNumber, int axis) {
    const char *text = nullptr;
    switch (errorNumber) {
    case 13:
        text = ": Following error detected!";
        break;
    case 20:
        text = ": Amplitude of the 1Vpp-Encoder to low!";
        break;
    case 22:
        text = ": Encoder Error #22!";
        break;
    case 30:
        text = ": Parameter stack overflow #30!";
        break;
    default:
        return std::nullopt;
    }
    return axisPrefix(axis) + QLatin1String(text);
}

// Without an answer to "gme" the error is unknown, not "no error": the panel
// stays as it is and the next status word asks again.
AxisErrorView DecodeAxisError(int axis, const QString &errorLineText) {
    AxisErrorView view;
    const Answer machineError = Query(QString(), "gme", axis);
    if (!machineError)
        return view;
    const int errorNumber = errorNumberOf(machineError.text());
    const bool orvan = Link.Controller.traits.speaksOrvan();

    if (orvan)
        view.errorLine = orvanMessage(errorNumber, axis);
    else
        view.errorLine = AxisErrorMessage(errorNumber, axis);
    if (errorNumber != 0 && !orvan)
        showDriveState(axis, view);

    if (view.errorLine && *view.errorLine != errorLineText)
        view.history << *view.errorLine;
    if (view.errorLine.value_or(errorLineText) != NoErrorText)
        view.cfEnabled = true;
    return view;
}
