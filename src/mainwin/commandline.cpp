#include "mainwin/commandline.h"

QString NormaliseCommandLine(const QString &line) {
    QString s = TrimControl(line);
    s.replace(',', '.');
    // The first character from 'A' to 'z' in code order starts the command word.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] >= 'A' && s[i] <= 'z') {
            if (i > 0 && s[i - 1] != ' ')
                s.insert(i, ' ');
            break;
        }
    }
    QString halved;
    for (qsizetype i = 0; i < s.size(); ++i) {
        halved += s[i];
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ')
            ++i;
    }
    return halved;
}
