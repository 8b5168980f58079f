#include "mainwin/u_main.h"

#include "common/colours.h"
#include "diag/speedmodestate.h"
#include "diag/u_handwheel.h"
#include "diag/u_speedmode.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/axiserror.h"
#include "poll/mainstatus.h"
#include "poll/pollsettle.h"
#include "poll/pollsteps.h"
#include "poll/u_lamp.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

// One tick of the status poll. A failed step slows the timer down and drains
// late replies, so a silent or garbling controller costs little and no dialog
// ever appears; the next good step brings the normal pace back. A tick that
// falls due while an operation holds the link is skipped whole, unless that
// operation (a jog) lets the poll run beside it.
void Tf_main::Timer1Timer() {
    if (!MainStatus.PollingEnabled || !StatusPollMayRun())
        return;
    const PollTick tick = pollCycle.next();
    if (mi_alive->isChecked())
        lb_alive->setText(tick.spinnerChar);
    bool ok = false;
    switch (tick.step) {
    case PollStep::Position:
        ok = PollAndShowPosition();
        break;
    case PollStep::Status:
        ok = PollAndShowStatus();
        break;
    case PollStep::Switches:
        ok = PollAndShowSwitches();
        break;
    }
    if (!ok && EndLinkIfLost())
        return;
    SettlePollTimer(Timer1, ok);
    if (Tf_handwheel *wheel = f_handwheel.ifMade(); wheel && wheel->active())
        wheel->tick();
}

bool Tf_main::PollAndShowPosition() {
    const PositionReading reading = PollPosition(spe_axis->value());
    lb_pos->setText(reading.text);
    return reading.valid;
}

bool Tf_main::PollAndShowStatus() {
    const StatusReading reading = PollStatus(spe_axis->value(), lb_clerr->text());
    ShowLamp(lb_move, LampKind::Motion, reading.move);
    ShowLamp(lb_clwdw, LampKind::ClosedLoopWindow, reading.closedLoopWindow);
    if (!reading.ok)
        return false;
    RefreshControls();
    lb_sd->setVisible(reading.safetyVisible);
    ShowLamp(lb_sd, LampKind::SafetyDevice, reading.safety);
    if (reading.error)
        showAxisError(*reading.error);
    return true;
}

bool Tf_main::PollAndShowSwitches() {
    const SwitchReading reading = PollSwitches(spe_axis->value());
    ShowLamp(lb_E1, LampKind::CalibrationSwitch, reading.e1);
    ShowLamp(lb_E2, LampKind::RangeSwitch, reading.e2);
    if (reading.reloadSpeedLimits && SpeedMode.Open)
        f_speedmode->ReadLimits();
    return reading.ok;
}

void Tf_main::showAxisError(const AxisErrorView &error) {
    if (error.errorLine) {
        lb_clerr->setText(*error.errorLine);
        Paint(lb_clerr, Colour::Red);
    }
    if (error.cfColour)
        ShowLamp(btn_cf, LampKind::AxisOn, *error.cfColour);
    if (error.cfEnabled)
        btn_cf->setEnabled(*error.cfEnabled);
    for (const QString &line : error.history)
        AddHistory(line);
}

void Tf_main::lb_clerrDblClick() {
    setNoErrorLine();
}
