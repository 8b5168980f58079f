#include "mainwin/u_main.h"

#include "common/colours.h"
#include "diag/speedmodestate.h"
#include "diag/u_handwheel.h"
#include "diag/u_speedmode.h"
#include "link/linkstate.h"
#include "mainwin/axiserror.h"
#include "mainwin/mainstatus.h"
#include "mainwin/polldrain.h"
#include "mainwin/pollpause.h"
#include "mainwin/pollsteps.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

// One tick of the status poll. A failed step slows the timer down and drains
// late replies, so a silent or garbling controller costs little and no dialog
// ever appears; the next good step brings the normal pace back.
void Tf_main::Timer1Timer() {
    if (!MainStatus.PollingEnabled)
        return;
    const PollTick tick = pollCycle.next();
    if (mi_alive->isChecked())
        lb_alive->setText(tick.spinnerChar);
    bool ok = false;
    switch (tick.step) {
    case PollStep::Position:
        ok = PollPosition();
        break;
    case PollStep::Status:
        ok = PollStatus();
        break;
    case PollStep::Switches:
        ok = PollSwitches();
        break;
    }
    const AfterPollStep after = AfterStep(ok);
    if (Timer1->interval() != after.intervalMs)
        Timer1->setInterval(after.intervalMs);
    if (after.drainLink) {
        PollPause pause(Timer1);
        DrainLink();
    }
    if (f_handwheel->active())
        f_handwheel->tick();
}

bool Tf_main::PollPosition() {
    const PositionReading reading = ::PollPosition(spe_axis->value());
    lb_pos->setText(reading.text);
    return reading.valid;
}

bool Tf_main::PollStatus() {
    const StatusReading reading = ::PollStatus(spe_axis->value(), lb_clerr->text());
    Paint(lb_move, QColor(reading.move));
    Paint(lb_clwdw, QColor(reading.closedLoopWindow));
    if (!reading.ok)
        return false;
    RefreshControls();
    lb_sd->setVisible(reading.safetyVisible);
    Paint(lb_sd, QColor(reading.safety));
    if (reading.error)
        showAxisError(*reading.error);
    return true;
}

bool Tf_main::PollSwitches() {
    const SwitchReading reading = ::PollSwitches(spe_axis->value());
    Paint(lb_E1, QColor(reading.e1));
    Paint(lb_E2, QColor(reading.e2));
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
        Paint(btn_cf, QColor(*error.cfColour));
    if (error.cfEnabled)
        btn_cf->setEnabled(*error.cfEnabled);
    for (const QString &line : error.history)
        AddHistory(line);
}

void Tf_main::lb_clerrDblClick() {
    setNoErrorLine();
}
