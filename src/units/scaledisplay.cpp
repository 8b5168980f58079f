#include "units/scaledisplay.h"

#include "units/numbertext.h"
#include "units/unitstate.h"

#include <algorithm>

namespace {
// The target field reaches a thousand controller units either way.
constexpr double TargetReach = 1000.0;
} // namespace

// Lime only for exactly 1 so that any conversion at all stands out.
ScaleFactorDisplay ShowScaleFactor(int axis, const QLocale &locale) {
    const double factor = ScaleFactorOf(axis);
    const double oneEnd = -TargetReach * factor;
    const double otherEnd = TargetReach * factor;
    return {
        "Scalefactor= " + ShownScaleFactor(factor, locale),
        factor == 1.0 ? Qt::green : Qt::red,
        ScaleFactorHint,
        std::min(oneEnd, otherEnd),
        std::max(oneEnd, otherEnd),
    };
}
