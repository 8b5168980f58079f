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

// The texts of the standard dialect's machine errors.
std::optional<QString> knownErrorText(int errorNumber) {
    switch (errorNumber) {
    case 13:
        return QStringLiteral("Following error detected!");
    case 20:
        return QStringLiteral("Amplitude of the 1Vpp-Encoder to low!");
    case 22:
        return QStringLiteral("Encoder Error #22!");
    case 30:
        return QStringLiteral("Parameter stack overflow #30!");
    default:
        return std::nullopt;
    }
}

// Without the controller's text the line keeps what it shows.
std::optional<QString> orvanMessage(int errorNumber, int axis) {
    const std::optional<QString> text = ErrorNumberText(errorNumber);
    if (!text)
        return std::nullopt;
    return axisPrefix(axis) + ' ' + *text;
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
    const std::optional<QString> text = knownErrorText(errorNumber);
    if (!text)
        return std::nullopt;
    return axisPrefix(axis) + QLatin1String(": ") + *text;
}

// The controller's text arrives quoted; the link takes the quotes off.
std::optional<QString> ErrorNumberText(int errorNumber) {
    if (!Link.Controller.traits.speaksOrvan())
        return knownErrorText(errorNumber);
    const Answer answer = Query(QString::number(errorNumber) + " merrordecode", QString(), 0);
    if (!answer)
        return std::nullopt;
    return answer.text().trimmed();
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
