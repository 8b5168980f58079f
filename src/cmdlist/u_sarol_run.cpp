/*
 * Connects the window's run controls to its ListExecutor and implements the ListRunView callbacks
 * the executor uses to show progress. The buttons forward straight to the executor.
 * UpdateListButtons gathers the run state, the link and the selection into ListButtonInputs and
 * applies what ComputeListButtons decides. Pause and delay lines block in their modal dialogs and
 * report back through ListShared.DialogStop.
 */
#include "cmdlist/u_sarol.h"

#include "cmdlist/listbuttons.h"
#include "cmdlist/listlanguage.h"
#include "cmdlist/listshared.h"
#include "cmdlist/u_delay.h"
#include "cmdlist/u_pause.h"
#include "common/u_historylist.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/u_lamp.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>

void Tf_sarol::btn_startClick() {
    // Starts from the selected line, or from -1 when no row is current.
    executor.start(selectedLine());
}

void Tf_sarol::btn_pauseClick() {
    executor.pause();
}

void Tf_sarol::btn_stopClick() {
    executor.stop();
}

void Tf_sarol::btn_topClick() {
    executor.top();
}

void Tf_sarol::btn_prevClick() {
    executor.previous();
}

void Tf_sarol::btn_nextClick() {
    executor.next();
}

void Tf_sarol::btn_bottomClick() {
    executor.bottom();
}

void Tf_sarol::lbx_cmdsClick() {
    // Skipped while selectLine or showList move the selection themselves.
    if (!selecting)
        executor.clickLine(selectedLine());
}

int Tf_sarol::selectedLine() const {
    return lbx_cmds->currentIndex().isValid() ? lbx_cmds->currentIndex().row() : -1;
}

void Tf_sarol::selectLine(int line) {
    selecting = true;
    const QModelIndex index = cmdsModel->index(line);
    lbx_cmds->setCurrentIndex(index);
    lbx_cmds->scrollTo(index);
    selecting = false;
}

void Tf_sarol::UpdateListButtons() {
    const ListRunState &state = executor.state;
    ListButtonInputs in;
    in.running = state.running;
    in.paused = state.paused;
    in.allIdle = state.allIdle;
    // value() gives an empty string for a current line outside the list instead of failing.
    in.onRandomMove = WaitsForOperator(executor.lines.value(state.currentLine));
    in.currentLine = state.currentLine;
    in.selectedLine = selectedLine();
    in.lineCount = int(executor.lines.size());
    in.axisCount = Link.AxisCount;
    in.linkHeld = LinkHeld();
    const ListButtons b = ComputeListButtons(in);
    btn_close->setEnabled(b.close);
    btn_start->setEnabled(b.start);
    btn_pause->setEnabled(b.pause);
    btn_top->setEnabled(b.top);
    btn_prev->setEnabled(b.top);
    btn_next->setEnabled(b.next);
    btn_bottom->setEnabled(b.bottom);
    btn_stop->setEnabled(b.stop);
    // The loop field, Edit and Open are switched together by one flag.
    for (QWidget *edit : {static_cast<QWidget *>(ed_loop), static_cast<QWidget *>(btn_edit),
                          static_cast<QWidget *>(btn_open)})
        edit->setEnabled(b.editing);
    spe_axis->setEnabled(b.axis);
}

void Tf_sarol::showLoop(const QString &text) {
    lb_loopcnt->setText(text);
}

void Tf_sarol::AddListHistory(const QString &text) {
    AppendHistoryLine(hist, lbx_hist, text);
}

void Tf_sarol::showMotion(MotionLamp lamp) {
    // Idle shows lime, Busy shows red, and any other lamp state shows grey.
    const Qt::GlobalColor colour = lamp == MotionLamp::Idle   ? Lamp::Lime
                                   : lamp == MotionLamp::Busy ? Lamp::Red
                                                              : Lamp::Grey;
    ShowLamp(lb_move, LampKind::Motion, colour);
}

bool Tf_sarol::holdForPause() {
    f_pause->exec();
    return ListShared.DialogStop;
}

bool Tf_sarol::holdForDelay(int seconds) {
    // The delay dialog reads its start count from ListShared.DelayCounter when it is shown, so the
    // count must be set before exec.
    ListShared.DelayCounter = seconds;
    f_delay->exec();
    return ListShared.DialogStop;
}

void Tf_sarol::ed_loopEditingDone() {
    bool ok = false;
    // Text that does not parse as a whole number leaves the count as it was, and showLoopCount
    // then rewrites the field; for example, "abc" turns back into the old count.
    const int count = ed_loop->text().trimmed().toInt(&ok);
    if (ok)
        executor.state.loopCount = count;
    showLoopCount();
}
