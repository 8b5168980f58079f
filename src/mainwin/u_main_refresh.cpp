#include "mainwin/u_main.h"

#include "common/shared.h"
#include "diag/speedmodestate.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "mainwin/controlstate.h"
#include "poll/mainstatus.h"
#include "poll/pollpause.h"
#include "units/unitstate.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
ControlInputs currentInputs(const QSpinBox *axisSelector, bool showAlive) {
    const int axis = axisSelector->value();
    const bool valid = axis >= 1 && axis <= MaxAxis;
    ControlInputs in;
    in.axisPresent = valid && Link.AxisPresent[axis];
    in.connected = Link.Connected;
    in.linkOpen = Link.LinkOpen;
    in.moving = MainStatus.Moving;
    in.speedModeOpen = SpeedMode.Open;
    in.closedLoop = valid && Link.ClosedLoop[axis];
    in.traits = Link.Controller.traits;
    in.noSerialDevice = Link.SerialDevice == "<<<NONE>>>";
    in.useTcp = Link.UseTcp;
    in.helpFileExists =
        QFileInfo::exists(BasePath("controller/" + Link.ControllerDir + "/sc2-help.txt"));
    in.showAlive = showAlive;
    in.axisCount = Link.AxisCount;
    in.linkHeld = LinkHeld();
    return in;
}

template <typename... Items> void enable(bool on, Items *...items) {
    (items->setEnabled(on), ...);
}
template <typename... Items> void reveal(bool on, Items *...items) {
    (items->setVisible(on), ...);
}
} // namespace

void Tf_main::RefreshControls() {
    const ControlStates s = ComputeControlStates(currentInputs(spe_axis, mi_alive->isChecked()));

    enable(s.port, mi_port);
    enable(s.connect, mi_connect, btn_connect);
    reveal(s.connectVisible, btn_connect);
    enable(s.disconnect, mi_discnnt);
    reveal(s.disconnectVisible, btn_disconnect);
    enable(s.disconnectButton, btn_disconnect);
    enable(s.rescan, mi_rescan, btn_rescan);
    reveal(s.rescanVisible, btn_rescan);
    enable(s.calcAndScale, mi_calc, mi_scalefactor);
    enable(s.readConfig, mi_readcfg);
    enable(s.connectedOnly, mi_stop, mi_stop_old, btn_stopall, ed_command, cbx_direct, gbx_spdmd);
    enable(s.execute, btn_exe);
    enable(s.axisAtRest, mi_download, mi_export, mi_usrtableau, mi_opensc2, mi_crclone,
           btn_def_home, btn_gohome, btn_ncal, btn_nm, btn_nr_neg, btn_nr_pos, btn_nrm, btn_nsave,
           btn_utb, btn_sc2);
    enable(s.options, mi_options);
    enable(s.firmwareUpdate, mi_update);
    enable(s.sarolHelp, mi_sc2help);
    enable(s.downloadClone, mi_dlclone);
    enable(s.clDiagnostic, mi_cldiag);
    enable(s.axisConnected, ed_spd_stps, fle_target);
    enable(s.axisWork, mi_dynp, mi_stage, mi_wheel, btn_reset);
    enable(s.closedLoopMenu, mi_cloop);
    enable(s.powerup, mi_powerup);
    enable(s.userVariables, mi_usrvar);
    enable(s.speedModeButton, btn_speedmode);
    reveal(s.panelVisible, btn_utb, btn_sc2, lb_E1, lb_E2, lb_move, lb_unit, lb_clerr, lb_pos);
    reveal(s.closedLoopVisible, btn_cf, lb_clwdw);
    enable(s.closeButton, btn_close);
    reveal(s.aliveVisible, lb_alive);
    enable(s.axisSelector, spe_axis);
    enable(s.multiAxisGroup, gbx_multi_axis);
    lb_unit->setText(Units.UnitName[qBound(1, spe_axis->value(), MaxAxis)]);
    // Whoever holds the link or paused the poll switches it on again when done.
    if (!s.polling)
        Timer1->stop();
    else if (!Timer1->isActive() && StatusPollMayRun() && !PollPaused(Timer1))
        Timer1->start();
}

// The check mark toggles by itself and only the spinner follows it: a full
// refresh would switch the polling timer back on during a command's wait or a scan.
void Tf_main::mi_aliveClick() {
    reveal(ComputeControlStates(currentInputs(spe_axis, mi_alive->isChecked())).aliveVisible,
           lb_alive);
}
