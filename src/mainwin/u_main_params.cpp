/*
 * Connects the Config menu items to the five parameter dialogs, each first registered with
 * endLinkWhenLost. Each click goes through ExecParameterDialog, which refuses while an operation
 * holds the link. Otherwise it sends a stop character, closes the speed-mode window and logs the
 * stop. It then runs the dialog through ExecControllerDialog, leaving the poll as found.
 */
#include "mainwin/u_main.h"

#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"

#include <QAction>

void Tf_main::connectParameterMenu() {
    endLinkWhenLost(f_cfg_dynamic_parm);
    endLinkWhenLost(f_stages);
    endLinkWhenLost(f_cfgcl);
    endLinkWhenLost(f_powerup);
    endLinkWhenLost(f_uservar);
    connect(mi_dynp, &QAction::triggered, this, &Tf_main::mi_dynpClick);
    connect(mi_stage, &QAction::triggered, this, &Tf_main::mi_stageClick);
    connect(mi_cloop, &QAction::triggered, this, &Tf_main::mi_cloopClick);
    connect(mi_powerup, &QAction::triggered, this, &Tf_main::mi_powerupClick);
    connect(mi_usrvar, &QAction::triggered, this, &Tf_main::mi_usrvarClick);
}

void Tf_main::mi_dynpClick() {
    ExecParameterDialog(f_cfg_dynamic_parm);
}

void Tf_main::mi_stageClick() {
    ExecParameterDialog(f_stages);
}

void Tf_main::mi_cloopClick() {
    ExecParameterDialog(f_cfgcl);
}

void Tf_main::mi_powerupClick() {
    ExecParameterDialog(f_powerup);
}

void Tf_main::mi_usrvarClick() {
    ExecParameterDialog(f_uservar);
}
