/*
 * Trims leading and trailing characters up to code 32, which covers spaces and controls. Also
 * turns every control character except tab, and DEL, into a space.
 */
#include "common/texttrim.h"

QString TrimControl(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString BlankControls(QString text) {
    for (QChar &c : text) {
        if ((c.unicode() < 32 && c != '\t') || c.unicode() == 127)
            c = ' ';
    }
    return text;
}
