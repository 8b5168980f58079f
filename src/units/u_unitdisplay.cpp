/*
 * Copies unit state onto the main window's scale-factor label and target spin box; these functions
 * keep no state of their own.
 */
#include "units/u_unitdisplay.h"

#include "common/colours.h"

#include "units/scaledisplay.h"
#include "units/unitstate.h"

#include <QDoubleSpinBox>
#include <QLabel>

void ApplyScaleFactorDisplay(QLabel *lb_scalefac, QDoubleSpinBox *fle_target, int axis) {
    const ScaleFactorDisplay display = ShowScaleFactor(axis);
    lb_scalefac->setText(display.caption);
    lb_scalefac->setToolTip(display.tooltip);
    Paint(lb_scalefac, QColor(display.colour));
    // The limits are ±1000 controller units in stage units. A factor of 2 gives -2000 to 2000.
    fle_target->setRange(display.targetMinimum, display.targetMaximum);
}

void ApplyTargetIncrement(QDoubleSpinBox *fle_target) {
    fle_target->setSingleStep(Units.TargetIncrement);
    fle_target->setDecimals(Units.TargetDecimals);
}
