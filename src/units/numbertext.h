#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Controllers only ever see and send a decimal point; the operator sees the
// locale's separator and may type a comma. These helpers keep the two apart.

// A reply number: trimmed, decimal point only, finite.
std::optional<double> ReplyNumber(const QString &reply);
// Operators may type a comma; the fields show and convert it as a point.
QString CommasToPoints(QString text);
std::optional<double> TypedNumber(const QString &typed);
// A typed factor is taken only when it is a usable one (see UsableScaleFactor).
std::optional<double> TypedScaleFactor(const QString &typed);

// For a controller: exactly six decimals, a point, a minus sign but no plus sign.
QString ControllerNumberText(double value);
// For the operator: fixed decimals with the locale's separator, no grouping.
QString ShownNumber(double value, int decimals, const QLocale &locale = QLocale());

// Scale factors are shown and stored with ten decimals.
constexpr int ScaleFactorDecimals = 10;
QString ShownScaleFactor(double factor, const QLocale &locale = QLocale());
QString ScaleFactorForSettings(double factor);
// A factor the program can keep exactly: not 0 (stage values would be meaningless),
// finite, written with ten decimals it reads back as the same number, and the
// target field's reach of a thousand times it is still a number.
bool UsableScaleFactor(double factor);
// A factor of 0 or a non-finite one reads as 1, so callers may divide by the result.
double SafeScaleFactor(double factor);
// A number written by hand or on a system with either separator: the first
// separator that is not the locale's own is taken as the decimal one.
std::optional<double> LocalNumber(QString text, const QLocale &locale = QLocale());
