/*
 * Turns controller positions into display text. The sign comes from the controller value, and the
 * magnitude is converted by StageValue and padded to the axis's position format, with zero shown
 * as plus. A reply shorter than eight characters, or one that is not a number, becomes
 * InvalidPositionText.
 */
#include "units/positiontext.h"

#include "link/linkstate.h"
#include "units/numbertext.h"
#include "units/positionformat.h"
#include "units/unitstate.h"

#include <cmath>

namespace {
// Shorter replies are cut off or still being written by the controller.
constexpr int MinTrustedReplyLength = 8;
} // namespace

QString PositionText(double controllerValue, int axis, const QLocale &locale) {
    // Axes outside 1..MaxAxis use the format for factor 1.
    const QString format =
        axis >= 1 && axis <= MaxAxis ? Units.PositionFormat[axis] : PositionFormatFor(1.0);
    const QString sign = controllerValue < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return sign + FormatMagnitude(std::fabs(StageValue(controllerValue, axis)), format, locale);
}

PositionReading ReadPosition(const QString &rawReply, int axis, const QLocale &locale) {
    const auto value = ReplyNumber(rawReply);
    if (rawReply.size() < MinTrustedReplyLength || !value)
        return {false, InvalidPositionText};
    return {true, PositionText(*value, axis, locale)};
}
