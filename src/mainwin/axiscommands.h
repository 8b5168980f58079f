#pragma once

#include "link/controllertype.h"

#include <QString>
#include <optional>

// The axis buttons of the status panel.
enum class AxisButton {
    MoveAbsolute,         // btn_nm
    MoveRelativeNegative, // btn_nr_neg
    MoveRelativePositive, // btn_nr_pos
    Calibrate,            // btn_ncal
    RangeMeasure,         // btn_nrm
    GoHome,               // btn_gohome
    DefineHome,           // btn_def_home
    Save,                 // btn_nsave
    Reset,                // btn_reset
    AxisOn,               // btn_cf
};

// The line a button hands to ExecCommand for the axis, with the target field's
// value in stage units. Moves go out in controller units with six decimals and a
// point whatever the locale; a scale factor of 0 is never divided by.
QString AxisButtonLine(AxisButton button, int axis, double target, CommandDialect dialect);

// What the history shows for a stop the operator asked for.
inline const QString StopHistoryLine = QStringLiteral("Ctrl+c");

// Sends the stop character (ETX) that halts every axis, outside ExecCommand so
// that it also works while a command waits. STOP ALL always confirms it in the
// history; Escape only when it went out, that is while connected.
enum class StopSource { StopAllButton, EscapeKey };
// The history line to append, if any.
std::optional<QString> SendStop(StopSource source);
