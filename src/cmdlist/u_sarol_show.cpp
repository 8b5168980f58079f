#include "cmdlist/u_sarol.h"

#include "cmdlist/listlanguage.h"
#include "cmdlist/listshared.h"
#include "cmdlist/u_delay.h"
#include "cmdlist/u_pause.h"
#include "common/colours.h"
#include "common/u_axisentry.h"
#include "link/link.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/pollsteps.h"
#include "units/unitstate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
// After a bad position reply the display asks ten times less often.
constexpr int SlowPollFactor = 10;
} // namespace

// The polls below let events through; the opening holds the link, so no run
// starts before the state below is set up, or the set-up would reset it.
void Tf_sarol::FormShow() {
    std::optional<OperationHold> hold = TakeLink(QStringLiteral("command list opening"));
    if (!hold)
        return;
    UpdateListButtons();
    reopenLastList();
    ListRunState &state = executor.state;
    showCaption();
    Timer1->setInterval(Link.PollInterval);
    executor.pollAllIdle();
    Timer1->start();
    state.loopCount = 1;
    if (ListShared.NeverLoaded && executor.lines.isEmpty())
        executor.lines << ListEndMarker;
    NormalizeList();
    state.loopCount = ScanCycles(executor.lines, state.loopCount);
    state.currentLine = 0;
    selectLine(0);
    state.running = state.paused = state.jumped = false;
    executor.pollAllIdle();
    state.loopCounter = 0;
    showLoopCount();
    UpdateListButtons();
    setAxisRange();
    showAxisLabels();
    lb_unit->setText(Units.UnitName[spe_axis->value()]);
    for (QPushButton *button : runButtons())
        Paint(button, Colour::Teal);
    executor.pollAllIdle();
    if (!isVisible())
        Timer1->stop();
    hold.reset();
    UpdateListButtons();
}

void Tf_sarol::setAxisRange() {
    const QSignalBlocker quiet(spe_axis);
    int lowest = 0, highest = 0;
    for (int axis = 1; axis <= qMin(Link.LastAxis, MaxAxis) && Link.AxisCount >= 1; ++axis) {
        if (Link.AxisPresent[axis]) {
            lowest = lowest == 0 ? axis : lowest;
            highest = axis;
        }
    }
    if (lowest == 0)
        lowest = highest = 1;
    spe_axis->setRange(lowest, highest);
    spe_axis->setValue(lowest);
}

void Tf_sarol::showCaption() {
    setWindowTitle("Sarol2-Execute " + ListShared.FileName);
}

void Tf_sarol::showLoopCount() {
    ed_loop->setText(QString::number(executor.state.loopCount));
    lb_loopcnt->setText(executor.loopText());
}

// A list just loaded or edited starts from its first pass; label and field show
// the count the next Start runs, also one kept from the list before.
void Tf_sarol::showFreshLoopCount() {
    executor.state.loopCounter = 0;
    showLoopCount();
}

// Every way out (Close, the close box, a reject) ends a run as Close does.
void Tf_sarol::FormClose() {
    Timer1->stop();
    executor.close();
}

void Tf_sarol::btn_closeClick() {
    executor.close();
    close();
}

// Escape stops the list; it does not close the window.
void Tf_sarol::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        btn_stopClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Tf_sarol::eventFilter(QObject *watched, QEvent *event) {
    if (watched == spe_axis && event->type() == QEvent::KeyPress &&
        spe_axisKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool Tf_sarol::spe_axisKeyDown(int key) {
    return EnterTypedAxis(spe_axis, key, Link.LastAxis, [this] { spe_axisChange(); });
}

void Tf_sarol::spe_axisChange() {
    showAxisLabels();
    ShowAxisPosition();
}

// Position and unit show only for an axis that is there, at every opening too.
void Tf_sarol::showAxisLabels() {
    const int axis = spe_axis->value();
    const bool present = axis >= 1 && axis <= MaxAxis && Link.AxisPresent[axis];
    lb_pos->setVisible(present);
    lb_unit->setVisible(present);
}

// The open delay or pause dialog would hold a run whose controllers are gone.
// The position is asked while the link is free or held by this window's run,
// between the run's own exchanges; never inside another operation.
void Tf_sarol::Timer1Timer() {
    if (!isVisible()) {
        Timer1->stop();
        return;
    }
    if (!LinkHeld() || executor.holdsLink())
        ShowAxisPosition();
    if (executor.state.running && LinkUnusable()) {
        if (f_delay->isVisible())
            f_delay->btn_stopClick();
        if (f_pause->isVisible())
            f_pause->btn_cancelClick();
    }
}

void Tf_sarol::ShowAxisPosition() {
    const int axis = spe_axis->value();
    if (axis < 1 || axis > MaxAxis || !Link.AxisPresent[axis] || !Link.Connected)
        return;
    const PositionReading reading = PollPosition(axis);
    lb_pos->setText(reading.text);
    Timer1->setInterval(reading.valid ? Link.PollInterval : SlowPollFactor * Link.PollInterval);
    lb_unit->setText(Units.UnitName[axis]);
    QCoreApplication::processEvents();
}
