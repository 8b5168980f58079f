/*
 * Turns status-panel axis buttons into command lines and sends the stop character. A line is an
 * optional argument, the axis number and a command word, separated by spaces; moves put the
 * converted target first. The Orvan dialect changes only Save, Reset and AxisOn.
 */
#include "mainwin/axiscommands.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "units/unitstate.h"

namespace {
// E.g. axis 2 and "ncal" give "2 ncal".
QString onAxis(int axis, const QString &command) {
    return QString::number(axis) + ' ' + command;
}

QString move(double target, int axis, const QString &command) {
    return ControllerTargetText(target, axis) + ' ' + onAxis(axis, command);
}
} // namespace

// The relative-negative button negates before converting, so a negative target
// moves the axis forwards.
QString AxisButtonLine(AxisButton button, int axis, double target, CommandDialect dialect) {
    const bool orvan = dialect == CommandDialect::Orvan;
    switch (button) {
    case AxisButton::MoveAbsolute:
        return move(target, axis, "nm");
    case AxisButton::MoveRelativeNegative:
        return move(-target, axis, "nr");
    case AxisButton::MoveRelativePositive:
        return move(target, axis, "nr");
    case AxisButton::Calibrate:
        return onAxis(axis, "ncal");
    case AxisButton::RangeMeasure:
        return onAxis(axis, "nrm");
    case AxisButton::GoHome:
        // Home is an absolute move to a literal 0, not converted: axis 1 gives "0 1 nm".
        return "0 " + onAxis(axis, "nm");
    case AxisButton::DefineHome:
        return "0 " + onAxis(axis, "setnpos");
    case AxisButton::Save:
        // Orvan's save and reset carry no axis: "save" instead of "1 nsave" for axis 1.
        return orvan ? QStringLiteral("save") : onAxis(axis, "nsave");
    case AxisButton::Reset:
        return orvan ? QStringLiteral("reset") : onAxis(axis, "nreset");
    case AxisButton::AxisOn:
        // For axis 1, Orvan gives "1 init", the other dialect "1 1 setaxis".
        return orvan ? onAxis(axis, "init") : "1 " + onAxis(axis, "setaxis");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

std::optional<QString> SendStop(StopSource source) {
    // Connected is read before the stop goes out, so the history decision reflects the state at
    // sending time.
    const bool sent = Link.Connected;
    SendStopCharacter();
    if (source == StopSource::StopAllButton || sent)
        return StopHistoryLine;
    return std::nullopt;
}
