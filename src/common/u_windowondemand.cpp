/*
 * Holds the main window weakly, so a deleted main window reads as null.
 */
#include "common/u_windowondemand.h"

#include <QWidget>

namespace {
QPointer<QWidget> mainWindow;
} // namespace

QWidget *MainWindowParent() {
    return mainWindow;
}

void SetMainWindowParent(QWidget *window) {
    mainWindow = window;
}
