#pragma once

#include "common/colours.h"

#include <QByteArray>
#include <QColor>
#include <QWidget>

// The stop character that ends a jog, sent alone on its line.
inline const QByteArray Etx("\x03");

// A lamp or reading painted in the colour, as the operator sees it.
inline bool Shows(const QWidget *label, const QColor &colour) {
    return PaintedColour(label) == colour;
}
