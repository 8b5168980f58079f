#include "units/positionformat.h"

#include "units/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int FormatDigits = 10;
} // namespace

// The magnitude of the factor decides the split; a negative factor (a reversed
// stage) formats like its positive twin. The logarithm of a thousand times the
// factor is taken as a sum, so that no factor, however large, overflows it; it is
// bounded before it becomes an integer.
QString PositionFormatFor(double factor) {
    const double safe = std::fabs(SafeScaleFactor(factor));
    const double position = std::trunc(std::log10(safe) + 3.0) + 2.0;
    const int index = int(std::clamp(position - 1.0, 0.0, double(FormatDigits)));
    QString format(FormatDigits, '0');
    format.insert(index, '.');
    return format;
}

// At least as many integer digits as the picture has before the point, none at
// all when the point comes first.
QString FormatMagnitude(double magnitude, const QString &format, const QLocale &locale) {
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
