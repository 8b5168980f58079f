#pragma once

#include <QFont>

// Clone lines are read column by column, so their lists and editor use one
// fixed-pitch face.
inline QFont CloneListFont() {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}
