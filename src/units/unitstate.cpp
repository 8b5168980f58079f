/*
 * Holds the single shared TUnits and the functions that read and change it. Scale factors are
 * stored through SetScaleFactor, which rebuilds that axis's position format in the same step, so
 * factor and format stay matched. Unit names are set through useUnit, which ignores axes outside
 * 1..MaxAxis but still returns the name it was given.
 */
#include "units/unitstate.h"

#include "units/numbertext.h"
#include "units/positionformat.h"

TUnits Units;

namespace {
bool isAxis(int axis) {
    return axis >= 1 && axis <= MaxAxis;
}

QString useUnit(int axis, const QString &unit) {
    if (isAxis(axis))
        Units.UnitName[axis] = unit;
    return unit;
}
} // namespace

TUnits::TUnits() {
    ScaleFactor.fill(1.0);
    UnitName.fill(DefaultLinearUnit);
    // The default format is built for factor 1, matching the filled ScaleFactor.
    for (QString &format : PositionFormat)
        format = PositionFormatFor(1.0);
}

void ResetUnits() {
    // A freshly built TUnits also restores the unit names, the increment and the decimal places.
    Units = TUnits{};
}

double ScaleFactorOf(int axis) {
    return isAxis(axis) ? SafeScaleFactor(Units.ScaleFactor[axis]) : 1.0;
}

void SetScaleFactor(int axis, double factor) {
    if (!isAxis(axis))
        return;
    Units.ScaleFactor[axis] = SafeScaleFactor(factor);
    // The format is built from the stored, repaired factor rather than the argument, so passing 0
    // gives the format for factor 1.
    Units.PositionFormat[axis] = PositionFormatFor(Units.ScaleFactor[axis]);
}

// A hand-edited settings file may have stored a 0; it is repaired here too.
void RebuildPositionFormats() {
    for (int axis = 1; axis <= MaxAxis; ++axis)
        SetScaleFactor(axis, Units.ScaleFactor[axis]);
}

double StageValue(double controllerValue, int axis) {
    return controllerValue * ScaleFactorOf(axis);
}

double ControllerValue(double stageValue, int axis) {
    // The divisor comes from ScaleFactorOf, which reads a 0 as 1. A target of 5 on an axis with
    // factor 2 gives a controller value of 2.5.
    return stageValue / ScaleFactorOf(axis);
}

QString ControllerTargetText(double target, int axis) {
    return ControllerNumberText(ControllerValue(target, axis));
}

QString UseLinearUnit(int axis) {
    return useUnit(axis, Units.LinearUnit);
}

QString UseRotationUnit(int axis) {
    return useUnit(axis, Units.RotationUnit);
}

bool HasLinearUnit(int axis) {
    return isAxis(axis) && Units.UnitName[axis] == Units.LinearUnit;
}

void RenameSystemUnits(int axis, bool wasLinear, const QString &linear, const QString &rotation) {
    Units.LinearUnit = linear;
    Units.RotationUnit = rotation;
    // Only this axis is renamed. Other axes keep their old names, even if those names matched the
    // old linear unit.
    useUnit(axis, wasLinear ? linear : rotation);
}
