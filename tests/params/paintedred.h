#pragma once

#include "common/colours.h"

#include <QWidget>

// A field the dialog marked in error, as the operator sees it.
inline bool PaintedRed(const QWidget *field) {
    return PaintedColour(field) == Colour::Red;
}
