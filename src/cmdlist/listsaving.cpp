/*
 * Proposes a save name up to the first dot, and adds ListExtension unless the suffix already
 * matches it.
 */
#include "cmdlist/listsaving.h"

#include <QFileInfo>

QString ProposedListName(const QString &currentFile) {
    const QString name = QFileInfo(currentFile).fileName();
    return name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
}

QString WithListExtension(const QString &chosen) {
    if ("." + QFileInfo(chosen).suffix().toLower() == ListExtension)
        return chosen;
    return chosen + ListExtension;
}
