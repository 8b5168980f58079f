/*
 * Connects the command-list menu item and button to the command-list dialog, and the help menu
 * item to the help window.
 */
#include "mainwin/u_main.h"

#include "cmdlist/u_sarol.h"
#include "cmdlist/u_sc2help.h"

#include <QAction>
#include <QPushButton>

void Tf_main::connectCommandLists() {
    connect(mi_opensc2, &QAction::triggered, this, &Tf_main::mi_opensc2Click);
    connect(btn_sc2, &QPushButton::clicked, this, &Tf_main::mi_opensc2Click);
    connect(mi_sc2help, &QAction::triggered, this, &Tf_main::mi_sc2helpClick);
}

void Tf_main::mi_opensc2Click() {
    ExecControllerDialog(f_sarol, PollingAfter::WhenAxisPresent);
}

// The help may stay open beside the main window.
void Tf_main::mi_sc2helpClick() {
    // Raising and activating the window also brings an already open help window back to the front.
    f_sc2help->show();
    f_sc2help->raise();
    f_sc2help->activateWindow();
}
