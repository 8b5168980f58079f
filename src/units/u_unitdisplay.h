#pragma once

class QDoubleSpinBox;
class QLabel;

// The main window's scale-factor label and target field for the given axis:
// caption, colour, hint and the target limits of ShowScaleFactor.
void ApplyScaleFactorDisplay(QLabel *lb_scalefac, QDoubleSpinBox *fle_target, int axis);

// The increment and decimal places the increment dialog left in Units.
void ApplyTargetIncrement(QDoubleSpinBox *fle_target);
