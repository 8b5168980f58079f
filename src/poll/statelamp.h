#pragma once

#include <QString>
#include <Qt>

// The status panel's state colours. The core library links no GUI module and so
// has no QColor; Qt's named colours carry them instead, and QColor(Lamp::...)
// gives exactly the window's Colour::Lime, Red, Yellow and Grey.
namespace Lamp {
constexpr Qt::GlobalColor Lime = Qt::green;    // (0, 255, 0): free, at rest, inside
constexpr Qt::GlobalColor Red = Qt::red;       // active, moving, error, outside
constexpr Qt::GlobalColor Yellow = Qt::yellow; // safety device active
constexpr Qt::GlobalColor Grey = Qt::darkGray; // (128, 128, 128): no valid reply
} // namespace Lamp

// The lamps whose meaning is their colour.
enum class LampKind {
    CalibrationSwitch, // "E1"
    RangeSwitch,       // "E2"
    ClosedLoopWindow,  // "CW"
    Motion,            // "MOVING"
    SafetyDevice,      // "SD"
    AxisOn,            // "AF"
};

// What the lamp's colour says, in words, for those who cannot see the colour,
// e.g. "E1 active", "at rest", "SD alarm".
QString LampWords(LampKind kind, Qt::GlobalColor colour);
