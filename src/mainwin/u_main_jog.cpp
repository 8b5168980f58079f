#include "mainwin/u_main.h"

#include "diag/speedmodeplacement.h"
#include "diag/speedmodestate.h"
#include "diag/u_handwheel.h"
#include "diag/u_speedmode.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// Commands after which the travel velocity the speed mode steps through may differ.
bool changesVelocity(const QString &keyword) {
    static const QStringList words{"snv", "setnvel", "nreset", "nrestore", "getnfpara", "setpitch"};
    return words.contains(keyword);
}

constexpr auto FallbackSteps = "10";
} // namespace

void Tf_main::connectJogging() {
    // The main window follows the speed-mode window's close from its making on.
    f_speedmode.setWhenMade([this](Tf_speedmode *window) {
        connect(window, &Tf_speedmode::closed, this, &Tf_main::speedModeClosed);
    });
    connect(btn_speedmode, &QPushButton::clicked, this, &Tf_main::btn_speedmodeClick);
    connect(ed_spd_stps, &QLineEdit::textChanged, this, &Tf_main::ed_spd_stpsChange);
    connect(mi_wheel, &QAction::triggered, this, &Tf_main::mi_wheelClick);
}

// A faulty count is replaced by a usable one to try, without being taken yet;
// the history says why the window did not open.
void Tf_main::btn_speedmodeClick() {
    if (LinkHeld())
        return;
    const auto steps = StepCountOf(ed_spd_stps->text());
    if (!steps) {
        AddHistory(QString("  Speedmode not opened: \"%1\" is not a whole number of steps "
                           "from 1 up; %2 is offered instead")
                       .arg(ed_spd_stps->text(), FallbackSteps));
        const QSignalBlocker keepSteps(ed_spd_stps);
        ed_spd_stps->setText(FallbackSteps);
        return;
    }
    SpeedMode.Open = true;
    SpeedMode.Steps[qBound(0, Link.CurrentAxis, MaxAxis)] = *steps;
    f_speedmode->show();
    f_speedmode->raise();
    f_speedmode->activateWindow();
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize();
    f_speedmode->move(SpeedModePosition(frameGeometry(), f_speedmode->frameGeometry(), screenSize));
    RefreshControls();
}

// The button comes back at once while the poll runs. A flow that paused the poll
// to hold the link (a rescan, a dialog) closes the window first; refreshing
// then would switch the poll back on under it, so its own refresh does it.
void Tf_main::speedModeClosed() {
    if (Timer1->isActive())
        RefreshControls();
}

void Tf_main::ed_spd_stpsChange() {
    const auto steps = StepCountOf(ed_spd_stps->text());
    if (!steps)
        return;
    SpeedMode.Steps[qBound(0, Link.CurrentAxis, MaxAxis)] = *steps;
    if (SpeedMode.Open)
        f_speedmode->UpdateSpeed();
}

void Tf_main::showSpeedModeAxis() {
    const int axis = qBound(0, Link.CurrentAxis, MaxAxis);
    ed_spd_stps->setText(QString::number(SpeedMode.Steps[axis]));
    if (!SpeedMode.Open)
        return;
    SetUnsetStepIndex(axis);
    f_speedmode->ReloadVelocity();
    f_speedmode->UpdateSpeed();
}

void Tf_main::reloadSpeedModeAfter(const QString &keyword) {
    if (SpeedMode.Open && changesVelocity(keyword)) {
        f_speedmode->ReloadVelocity();
        f_speedmode->UpdateSpeed();
    }
}

void Tf_main::mi_wheelClick() {
    if (LinkHeld())
        return;
    f_handwheel->show();
    f_handwheel->raise();
    f_handwheel->activateWindow();
}
