/*
 * Offscreen build: Qt minimises and restores; nothing needs skipping.
 */
#include "minimise.h"

#include <QWidget>

void MinimiseAndRestore(QWidget *window) {
    window->showMinimized();
    window->showNormal();
}

void RequireMinimising() {}
