/*
 * Holds the definitions that every tableau window shares, and joins a button's caption lines for
 * display.
 */
#include "tableau/buttondef.h"

TUserTableau UserTableau;

QString ButtonCaption(const ButtonDef &button) {
    QString caption = button.caption1;
    for (const QString *line : {&button.caption2, &button.caption3}) {
        if (!line->isEmpty())
            caption += '\n' + *line;
    }
    return caption;
}
