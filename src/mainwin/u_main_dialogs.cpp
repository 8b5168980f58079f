/*
 * Handles three main-window actions: choosing the communication port, opening or closing the debug
 * log from its dialog, and the checkbox that switches logging on and off.
 */
#include "mainwin/u_main.h"

#include "common/messages.h"
#include "common/shared.h"
#include "link/debuglog.h"
#include "link/identify.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "link/u_dbgbtn.h"
#include "link/u_port.h"
#include "poll/pollpause.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>

void Tf_main::mi_portClick() {
    // While an operation holds the link the click does nothing.
    if (LinkHeld())
        return;
    // The poll stops and the speed-mode window closes before the modal port dialog runs.
    Timer1->stop();
    CloseSpeedModeWindow();
    // The controller is remembered so that a rescan runs only when the dialog changed it.
    const int lastController = Link.LastController;
    f_comport->exec();
    ApplyLinkSettings(f_comport->Chosen());
    if (Link.LastController != lastController)
        ScanUpTo(Link.LastController);
    RefreshControls();
}

void Tf_main::mi_debugClick() {
    PollPause pause(Timer1);
    if (f_dbgbtn->exec() == QDialog::Accepted) {
        if (!DebugLog.DebugOpen) {
            QString error;
            if (!OpenDebugLog(BaseDir, &error))
                ShowMessage(MessageKind::Error, "Error:", error);
        }
        cbx_debug->setVisible(true);
        // The checkbox stays visible but disabled when the log failed to open.
        cbx_debug->setEnabled(DebugLog.DebugOpen);
    } else {
        CloseDebugLog();
        cbx_debug->setVisible(false);
    }
}

void Tf_main::cbx_debugChange() {
    // While logging is on, the Debug item is disabled, so the log cannot be closed under it.
    mi_debug->setEnabled(!cbx_debug->isChecked());
    DebugLog.DebugOn = cbx_debug->isChecked();
    // The start stamp is written once, at the first switch-on after a pending start; later toggles
    // write nothing.
    if (DebugLog.DebugStartPending && DebugLog.DebugOn) {
        DebugLog.DebugStartPending = false;
        WriteDebugLine(StartStamp(), "Start");
        RestartDebugClock();
    }
}
