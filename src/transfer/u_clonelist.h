#pragma once

#include <QFont>
#include <QString>

// Clone lines are read column by column, so their lists and editor use one
// fixed-pitch face.
inline QFont CloneListFont() {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

// A list shows the beginning of an overlong line (a hand-edited or damaged file
// may hold megabytes in one line, which would take seconds to draw each time);
// the line itself is kept and sent whole.
inline QString ShownCloneLine(const QString &line) {
    constexpr int ShownLength = 500;
    return line.size() <= ShownLength ? line : line.left(ShownLength) + QChar(0x2026);
}
