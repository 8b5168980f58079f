/*
 * Builds the text pairs for the scale-factor dialog's pitch, position and velocity rows.
 * ReadScaleInformation checks the link and the axis, asks the controller for pitch and velocity
 * through Query, and passes the answers to DescribeScale. DescribeScale writes each value in
 * controller millimetres beside the same value converted to the axis's stage unit. A question left
 * unanswered leaves its row empty.
 */
#include "units/scaleinfo.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

namespace {
// The controllers always work in millimetres.
const QString ControllerUnit = QStringLiteral("mm");

QString withUnit(double value, const QString &unit, const QLocale &locale) {
    return ShownScaleFactor(value, locale) + unit;
}

// Unanswered, the value is unknown and its labels stay empty.
std::optional<double> askNumber(const QString &command, int axis) {
    const Answer answer = Query(QString(), command, axis);
    return answer ? ReplyNumber(answer.text()) : std::nullopt;
}
} // namespace

ScaleInformation DescribeScale(std::optional<double> pitch, std::optional<double> velocity,
                               double factor, const QString &unit, const QLocale &locale) {
    // The factor passes through SafeScaleFactor before it is divided into 1 below. With a factor
    // of 2 and a pitch of 1, the stage pitch reads 2 and the position row reads 0.5 mm per stage
    // unit.
    const double safe = SafeScaleFactor(factor);
    ScaleInformation info;
    if (pitch) {
        info.controllerPitch = withUnit(*pitch, ControllerUnit, locale);
        info.stagePitch = withUnit(safe * *pitch, unit, locale);
        // One stage unit expressed in controller units.
        info.controllerPosition = withUnit(1.0 / safe, ControllerUnit, locale);
        info.stagePosition = withUnit(1.0, unit, locale);
    }
    if (velocity) {
        info.controllerVelocity = withUnit(*velocity, ControllerUnit + "/s", locale);
        info.stageVelocity = withUnit(safe * *velocity, unit + "/s", locale);
    }
    return info;
}

ScaleInformation ReadScaleInformation(int axis, double factor, const QLocale &locale) {
    // The range check comes before AxisPresent and UnitName are indexed, so an axis outside
    // 1..MaxAxis never reaches those arrays.
    if (!Link.Connected || axis < 1 || axis > MaxAxis || !Link.AxisPresent[axis])
        return {};
    const auto pitch = askNumber("getpitch", axis);
    const auto velocity = askNumber("gnv", axis);
    return DescribeScale(pitch, velocity, factor, Units.UnitName[axis], locale);
}
