#include "units/positionformat.h"

#include "units/numbertext.h"
#include "units/unitstate.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int FormatDigits = 10;
// Shorter replies are cut off or still being written by the controller.
constexpr int MinTrustedReplyLength = 8;

// Zero-padded like a "0000.000000" picture: at least as many integer digits as
// the picture has before the point, none at all when the point comes first.
QString formatMagnitude(double magnitude, const QString &format, const QLocale &locale) {
    const qsizetype point = format.indexOf('.');
    const int integerDigits = int(point < 0 ? format.size() : point);
    const int decimals = int(point < 0 ? 0 : format.size() - point - 1);
    const QString digits = QString::number(magnitude, 'f', decimals);
    const qsizetype digitsPoint = digits.indexOf('.');
    QString integerPart = digitsPoint < 0 ? digits : digits.left(digitsPoint);
    if (integerDigits == 0 && integerPart == "0")
        integerPart.clear();
    integerPart = integerPart.rightJustified(integerDigits, '0');
    if (decimals == 0)
        return integerPart;
    return integerPart + locale.decimalPoint() + digits.mid(digitsPoint + 1);
}
} // namespace

// The magnitude of the factor decides the split; a negative factor (a reversed
// stage) formats like its positive twin.
QString PositionFormatFor(double factor) {
    const double safe = std::fabs(SafeScaleFactor(factor));
    const int position = int(std::trunc(std::log10(1000.0 * safe))) + 2;
    const int index = std::clamp(position - 1, 0, FormatDigits);
    QString format(FormatDigits, '0');
    format.insert(index, '.');
    return format;
}

QString PositionText(double controllerValue, int axis, const QLocale &locale) {
    const QString format =
        axis >= 1 && axis <= MaxAxis ? Units.PositionFormat[axis] : PositionFormatFor(1.0);
    const QString sign = controllerValue < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return sign + formatMagnitude(std::fabs(StageValue(controllerValue, axis)), format, locale);
}

PositionReading ReadPosition(const QString &rawReply, int axis, const QLocale &locale) {
    const auto value = ReplyNumber(rawReply);
    if (rawReply.size() < MinTrustedReplyLength || !value)
        return {false, InvalidPositionText};
    return {true, PositionText(*value, axis, locale)};
}
