#pragma once

#include <QLocale>
#include <QString>

// Ten digit places with a point placed so that larger factors keep more integer
// digits, e.g. factor 1 gives "0000.000000" and factor 0.001 gives "0.000000000".
QString PositionFormatFor(double factor);

// The magnitude zero-padded like a "0000.000000" picture, with the locale's separator.
QString FormatMagnitude(double magnitude, const QString &format, const QLocale &locale);
