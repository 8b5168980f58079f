#include "poll/axiserror.h"

#include "link/exchange.h"
#include "link/linkfamily.h"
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

// An "orvan" names every error itself; the text arrives quoted.
QString orvanMessage(int errorNumber, int axis) {
    QString reply;
    Exchange(QString::number(errorNumber) + " merrordecode", QString(), 0, reply, 1);
    return axisPrefix(axis) + ' ' + reply.trimmed().remove('"');
}

// Error 13 switches the drive off; "AF" is the way back and is offered only then.
void showDriveState(int axis, AxisErrorView &view) {
    QString reply;
    Exchange(QString(), "getaxis", axis, reply, 1);
    const bool driveOff = reply.trimmed() == "0";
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

AxisErrorView DecodeAxisError(int axis, const QString &errorLineText) {
    QString reply;
    Exchange(QString(), "gme", axis, reply, 1);
    const int errorNumber = errorNumberOf(reply);
    const bool orvan = LinkIsOrvan();

    AxisErrorView view;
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
