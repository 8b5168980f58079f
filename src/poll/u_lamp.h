#pragma once

#include "common/colours.h"
#include "poll/statelamp.h"

#include <QWidget>

// Lights a lamp and gives assistive tools its meaning in words as its name; what
// the screen shows does not change.
inline void ShowLamp(QWidget *lamp, LampKind kind, Qt::GlobalColor colour) {
    Paint(lamp, QColor(colour));
    lamp->setAccessibleName(LampWords(kind, colour));
}
