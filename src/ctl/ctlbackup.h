#pragma once

#include <QString>

// The clone file of an axis: its serial number (only letters, digits, ".", "-"
// and "_" kept; "noserial" when there is none), padded to eight characters as
// the windows pad serial numbers, then "_Axis" and the axis number.
QString BackupFileName(const QString &serial, int axis);
