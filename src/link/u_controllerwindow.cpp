/*
 * Brackets a window's operations with holding the link: beginOperation takes it through TakeLink,
 * keeps the hold, sets the controls for running and remembers the focused widget, and endOperation
 * undoes all of this. runOperation does both around synchronous work; a timer-driven window calls
 * them itself.
 */
#include "link/u_controllerwindow.h"

#include "link/link.h"

#include <QWidget>
#include <utility>

bool TControllerWindow::runOperation(const QString &operation, const RunControls &controls,
                                     const std::function<void()> &work) {
    if (!beginOperation(operation, controls))
        return false;
    work();
    endOperation();
    return true;
}

bool TControllerWindow::beginOperation(const QString &operation, const RunControls &controls) {
    auto taken = TakeLink(operation);
    if (!taken)
        return false;
    // The hold is stored before controls change, so operationRunning is already true while they
    // switch.
    hold = std::move(taken);
    running = controls;
    focused = focusWidget();
    for (const IdleControl &idle : running.idle)
        idle.control->setEnabled(false);
    for (QWidget *stop : running.stops)
        stop->setEnabled(true);
    return true;
}

void TControllerWindow::endOperation() {
    if (!hold)
        return;
    hold.reset();
    // running is left empty, so the controls of this run are set idle only once.
    const RunControls ended = std::exchange(running, {});
    showIdle(ended);
    // The QPointer is null if the widget was deleted during the run, so focus goes back only to a
    // widget that still exists and is enabled.
    if (ended.focusBack && focused && focused->isEnabled())
        focused->setFocus();
    // Nothing more can be asked; the main window ends the link and says so.
    if (LinkUnusable())
        emit linkLost();
}

void TControllerWindow::showIdle(const RunControls &controls) {
    for (const IdleControl &idle : controls.idle)
        idle.control->setEnabled(!idle.enabled || idle.enabled());
    for (QWidget *stop : controls.stops)
        stop->setEnabled(false);
}
