/*
 * Wires the help and special menu items to their dialogs. About, license, thanks and update open
 * directly as modal dialogs. Options and closed-loop diagnostics go through ExecControllerDialog,
 * which refuses while an operation holds the link and closes the speed-mode window first.
 */
#include "mainwin/u_main.h"

#include "diag/u_cldiag.h"
#include "info/u_about.h"
#include "info/u_license.h"
#include "info/u_options.h"
#include "info/u_thanks.h"
#include "info/u_update.h"

#include <QAction>

void Tf_main::connectInfoAndDiagnostics() {
    connect(mi_about, &QAction::triggered, this, &Tf_main::mi_aboutClick);
    connect(mi_license, &QAction::triggered, this, &Tf_main::mi_licenseClick);
    connect(mi_thanks, &QAction::triggered, this, &Tf_main::mi_thanksClick);
    connect(mi_update, &QAction::triggered, this, &Tf_main::mi_updateClick);
    connect(mi_options, &QAction::triggered, this, &Tf_main::mi_optionsClick);
    connect(mi_cldiag, &QAction::triggered, this, &Tf_main::mi_cldiagClick);
    endLinkWhenLost(f_cldiag);
}

void Tf_main::mi_aboutClick() {
    f_about->exec();
}

void Tf_main::mi_licenseClick() {
    f_license->exec();
}

void Tf_main::mi_thanksClick() {
    f_thanks->exec();
}

void Tf_main::mi_updateClick() {
    f_update->exec();
}

void Tf_main::mi_optionsClick() {
    // Polling restarts afterwards only when the current axis is present.
    ExecControllerDialog(f_opt, PollingAfter::WhenAxisPresent);
}

void Tf_main::mi_cldiagClick() {
    // With AsFound the poll is not re-decided after the dialog closes.
    ExecControllerDialog(f_cldiag, PollingAfter::AsFound);
}
