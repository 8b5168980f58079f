#pragma once

#include <QLocale>
#include <QString>

// Shown instead of a position when the "np" reply cannot be trusted.
inline const QString InvalidPositionText = QStringLiteral("###########");

// "+" or "-" from the controller value, then the magnitude in stage units in the
// axis's position format, with the locale's separator.
QString PositionText(double controllerValue, int axis, const QLocale &locale = QLocale());

struct PositionReading {
    bool valid = false;
    QString text; // InvalidPositionText when not valid
};

// Reading of the raw (untrimmed) "np" reply: a reply of 7 characters or fewer,
// or one that is not a number with a decimal point, is not trusted.
PositionReading ReadPosition(const QString &rawReply, int axis, const QLocale &locale = QLocale());
