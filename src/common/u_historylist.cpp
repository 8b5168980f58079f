/*
 * Keeps a history and its list box in step: the list drops its first row exactly when the history
 * drops its oldest line.
 */
#include "common/u_historylist.h"

#include "common/history.h"

#include <QListWidget>

void AppendHistoryLine(CommandHistory &history, QListWidget *list, const QString &text) {
    if (history.add(text))
        delete list->takeItem(0);
    list->addItem(history.lines().last());
    list->scrollToItem(list->item(history.topLine()), QAbstractItemView::PositionAtTop);
}
