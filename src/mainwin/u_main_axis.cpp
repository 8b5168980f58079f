/*
 * Turns the axis panel's buttons and the multi-axis calculator into command lines for ExecCommand.
 * Each single-axis button names an AxisButton, and sendAxisButton turns it into a line for the
 * axis in spe_axis. The tick boxes are read and written as a PerAxis<bool> numbered from 1, and
 * btn_rbbt stays enabled only while that set gives a nonzero TickMask. connectPanel and
 * connectMultiAxis do the signal wiring.
 */
#include "mainwin/u_main.h"

#include "link/linkstate.h"
#include "mainwin/axiscommands.h"
#include "mainwin/multiaxis.h"
#include "poll/u_lamp.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

void Tf_main::sendAxisButton(AxisButton button) {
    // CommandEdit::None means ExecCommand leaves the text of both ed_command and ed_rbbtcmd
    // unselected afterwards.
    ExecCommand(AxisButtonLine(button, spe_axis->value(), fle_target->value(),
                               Link.Controller.traits.dialect),
                CommandEdit::None);
}

void Tf_main::btn_nmClick() {
    sendAxisButton(AxisButton::MoveAbsolute);
}
void Tf_main::btn_nr_negClick() {
    sendAxisButton(AxisButton::MoveRelativeNegative);
}
void Tf_main::btn_nr_posClick() {
    sendAxisButton(AxisButton::MoveRelativePositive);
}
void Tf_main::btn_ncalClick() {
    sendAxisButton(AxisButton::Calibrate);
}
void Tf_main::btn_nrmClick() {
    sendAxisButton(AxisButton::RangeMeasure);
}
void Tf_main::btn_gohomeClick() {
    sendAxisButton(AxisButton::GoHome);
}
void Tf_main::btn_def_homeClick() {
    sendAxisButton(AxisButton::DefineHome);
}
void Tf_main::btn_nsaveClick() {
    sendAxisButton(AxisButton::Save);
}
void Tf_main::btn_resetClick() {
    sendAxisButton(AxisButton::Reset);
}

void Tf_main::btn_cfClick() {
    sendAxisButton(AxisButton::AxisOn);
    // The lamp turns lime and the error line resets right after the send, whatever the controller
    // answers.
    ShowLamp(btn_cf, LampKind::AxisOn, Lamp::Lime);
    setNoErrorLine();
}

void Tf_main::btn_stopallClick() {
    // SendStop gives a line only when one was sent, and only that line goes into the history.
    if (const auto line = SendStop(StopSource::StopAllButton))
        AddHistory(*line);
}

void Tf_main::mi_stopClick() {
    if (const auto line = SendStop(StopSource::EscapeKey))
        AddHistory(*line);
}

PerAxis<bool> Tf_main::ticks() const {
    PerAxis<bool> ticked{};
    // PerAxis is indexed by axis number, while chg_axis_item is zero-based, so axis 1 reads box 0
    // and axis MaxAxis reads box MaxAxis-1.
    for (int axis = 1; axis <= MaxAxis; ++axis)
        ticked[axis] = chg_axis_item[axis - 1]->isChecked();
    return ticked;
}

void Tf_main::setTicks(const PerAxis<bool> &ticked) {
    for (int axis = 1; axis <= MaxAxis; ++axis)
        chg_axis_item[axis - 1]->setChecked(ticked[axis]);
    // Every tick change goes through here or chg_axisItemClick, which keeps the run button in step
    // with the boxes.
    btn_rbbt->setEnabled(TickMask(ticked) != 0);
}

void Tf_main::chg_axisItemClick() {
    btn_rbbt->setEnabled(TickMask(ticks()) != 0);
}
void Tf_main::btn_selClick() {
    setTicks(SelectPresent(Link.AxisPresent));
}
void Tf_main::btn_invClick() {
    setTicks(InvertPresent(ticks(), Link.AxisPresent));
}
void Tf_main::btn_deselClick() {
    setTicks(PerAxis<bool>{});
}

void Tf_main::btn_rbbtClick() {
    // Each planned line runs through ExecCommand on its own, so a send that finds the link held is
    // refused without stopping the ones after it.
    for (const CalculatorSend &send :
         PlanCalculator(ed_rbbtcmd->text(), ticks(), Link.AxisPresent, Link.LastAxis))
        ExecCommand(send.line, CommandEdit::Calculator);
}

void Tf_main::ed_rbbtcmdKeyPress() {
    // Return does what the button does, but only when the button would be enabled.
    if (TickMask(ticks()) != 0)
        btn_rbbtClick();
}

void Tf_main::connectPanel() {
    const std::pair<QPushButton *, void (Tf_main::*)()> buttons[] = {
        {btn_nm, &Tf_main::btn_nmClick},
        {btn_nr_neg, &Tf_main::btn_nr_negClick},
        {btn_nr_pos, &Tf_main::btn_nr_posClick},
        {btn_ncal, &Tf_main::btn_ncalClick},
        {btn_nrm, &Tf_main::btn_nrmClick},
        {btn_gohome, &Tf_main::btn_gohomeClick},
        {btn_def_home, &Tf_main::btn_def_homeClick},
        {btn_nsave, &Tf_main::btn_nsaveClick},
        {btn_reset, &Tf_main::btn_resetClick},
        {btn_cf, &Tf_main::btn_cfClick},
        {btn_stopall, &Tf_main::btn_stopallClick},
    };
    // Each handler is a member pointer, so one loop wires every button in the table.
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    connect(mi_stop, &QAction::triggered, this, &Tf_main::mi_stopClick);
    connect(mi_stop_old, &QAction::triggered, this, &Tf_main::mi_stopClick);
    connect(Timer1, &QTimer::timeout, this, &Tf_main::Timer1Timer);
    // eventFilter catches double-clicks on lb_clerr and the typed-axis keys in spe_axis.
    lb_clerr->installEventFilter(this);
    spe_axis->installEventFilter(this);
}

void Tf_main::connectMultiAxis() {
    for (QCheckBox *item : chg_axis_item)
        connect(item, &QCheckBox::clicked, this, &Tf_main::chg_axisItemClick);
    connect(btn_sel, &QPushButton::clicked, this, &Tf_main::btn_selClick);
    connect(btn_inv, &QPushButton::clicked, this, &Tf_main::btn_invClick);
    connect(btn_desel, &QPushButton::clicked, this, &Tf_main::btn_deselClick);
    connect(btn_rbbt, &QPushButton::clicked, this, &Tf_main::btn_rbbtClick);
    connect(ed_rbbtcmd, &QLineEdit::returnPressed, this, &Tf_main::ed_rbbtcmdKeyPress);
}
