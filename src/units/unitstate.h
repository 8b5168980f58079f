#pragma once

#include "link/linkstate.h"

#include <QString>

inline const QString DefaultLinearUnit = QStringLiteral("mm");
inline const QString DefaultRotationUnit = QStringLiteral("\u00B0");

// Per-axis units shared by every window that shows or sends positions. Windows
// read the fields directly, but scale factors are written through SetScaleFactor
// and read through ScaleFactorOf so that a factor of 0 never reaches a division.
struct TUnits {
    // stage value = controller value x factor
    PerAxis<double> ScaleFactor;
    // Rebuilt from ScaleFactor; see PositionFormatFor.
    PerAxis<QString> PositionFormat;
    PerAxis<QString> UnitName;

    QString LinearUnit = DefaultLinearUnit;
    QString RotationUnit = DefaultRotationUnit;

    // What the target field's increment dialog starts from, and its decimal places (1..6).
    double TargetIncrement = 0.25;
    int TargetDecimals = 3;

    TUnits();
};

extern TUnits Units;

// Puts every unit value back to its start-up default; tests begin from here.
void ResetUnits();

// A factor of 0, a non-finite one or an axis outside 1..16 reads as 1, so callers
// may divide by the result without checking.
double ScaleFactorOf(int axis);
// Stores the factor (0 and non-finite become 1) and rebuilds that axis's position format.
void SetScaleFactor(int axis, double factor);
// After a bulk load of ScaleFactor, e.g. from the settings file.
void RebuildPositionFormats();

double StageValue(double controllerValue, int axis);
double ControllerValue(double stageValue, int axis);
// A target in stage units as the controller number of a move on that axis.
QString ControllerTargetText(double target, int axis);

// The unit pop-up menu of the main window: returns the axis's new unit name.
QString UseLinearUnit(int axis);
QString UseRotationUnit(int axis);

// Renames both units; the axis keeps the kind it had before the rename, so it
// follows the linear name only if wasLinear. Other axes keep their unit names.
void RenameSystemUnits(int axis, bool wasLinear, const QString &linear, const QString &rotation);
bool HasLinearUnit(int axis);
