/*
 * Builds the closed-loop dialog: two radio groups (loop switch and shown position) and five edits,
 * each bound to a read and a set command. When the dialog opens and on each axis change, the base
 * dialog calls readAll. It reads the period first, then both radio groups, then the other four
 * edits in list order. Set sends the axis-off command before a loop switch to On, then each chosen
 * group, then each edit holding a read or typed value. Only axes with Link.ClosedLoop set are
 * offered.
 */
#include "params/u_cfg_cl.h"

#include "common/messages.h"
#include "common/widgetnames.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "params/u_radiogroup.h"
#include "units/u_dialogparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

WindowOnDemand<Tf_cfgcl> f_cfgcl(&MadeUnderMainWindow<Tf_cfgcl>);

namespace {
// Both radio groups read and send their item index, 0 or 1, through these commands.
const ParamField LoopSwitch{
    .readCommand = "getcloop", .setCommand = "setcloop", .errorChecked = false};
const ParamField PositionShown{
    .readCommand = "getselpos", .setCommand = "setselpos", .errorChecked = false};
// The loop is only switched on with the axis off.
const ParamField AxisOff{.setCommand = "setaxis", .errorChecked = false, .readBack = false};
// Index of "On" in rg_cloop's items {"Off", "On"}.
constexpr int LoopOn = 1;
} // namespace

Tf_cfgcl::Tf_cfgcl(QWidget *parent)
    : TParamDialog(parent, "f_cfgcl", "Closed-Loop-Parameters", QuickPacing, SetList::Shown) {
    rg_cloop = Named(new TRadioGroup("Closed-Loop", {"Off", "On"}), "rg_cloop");
    rg_selpos =
        Named(new TRadioGroup("Display", {"Motor-Position", "Encoder-Position"}), "rg_selpos");
    ed_period = Named(new QLineEdit, "ed_period", "Period of the control loop");
    ed_cli = Named(new QLineEdit, "ed_cli", "I term of the loop (parameter 2)");
    ed_clla = Named(new QLineEdit, "ed_clla", "Load angle (parameter 7)");
    ed_winsz = Named(new QLineEdit, "ed_winsz", "Size of the position window");
    ed_wintm = Named(new QLineEdit, "ed_wintm", "Time the position must stay in the window");
    lb_uperiod = Named(new QLabel, "lb_uperiod");
    lb_ula = Named(new QLabel, "lb_ula");
    lb_uws = Named(new QLabel, "lb_uws");
    Label3 = Named(new QLabel("ms"), "Label3");

    GroupBox1 = Named(new QGroupBox("PID-Parameters"), "GroupBox1");
    auto *pid = new QVBoxLayout(GroupBox1);
    pid->addWidget(LabelAbove("I (2)", ed_cli));
    pid->addWidget(withUnit("Load Angle (7)", ed_clla, lb_ula));
    GroupBox2 = Named(new QGroupBox("CL-Window"), "GroupBox2");
    auto *window = new QVBoxLayout(GroupBox2);
    window->addWidget(withUnit("Window-Size", ed_winsz, lb_uws));
    window->addWidget(withUnit("Window-Time", ed_wintm, Label3));

    auto *left = new QVBoxLayout;
    left->addWidget(rg_cloop);
    left->addWidget(rg_selpos);
    left->addWidget(withUnit("CL-Period", ed_period, lb_uperiod));
    auto *layout = new QHBoxLayout;
    layout->addLayout(left);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    addFields(layout);
}

// Wraps a captioned edit and its unit label in a margin-free row, so the edit and its unit take
// one slot in the caller's layout. The unit is bottom-aligned beside the edit.
QWidget *Tf_cfgcl::withUnit(const QString &caption, QLineEdit *edit, QLabel *unit) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(LabelAbove(caption, edit));
    row->addWidget(unit, 0, Qt::AlignBottom);
    return box;
}

std::vector<TParamDialog::EditField> Tf_cfgcl::edits() const {
    return {
        {ed_period, {.readCommand = "getclperiod", .setCommand = "setclperiod"}},
        {ed_cli,
         {.readCommand = "getsp", .readParams = "2", .setCommand = "setsp", .setSuffix = " 2"}},
        {ed_clla,
         {.readCommand = "getsp", .readParams = "7", .setCommand = "setsp", .setSuffix = " 7"}},
        {ed_winsz, {.readCommand = "getclwindow", .setCommand = "setclwindow"}},
        {ed_wintm, {.readCommand = "getclwintime", .setCommand = "setclwintime"}},
    };
}

void Tf_cfgcl::prepareOpening() {
    ed_period->setFocus();
}

// The base check runs first, so ClosedLoop is indexed only for an axis already in 1..MaxAxis that
// is present.
bool Tf_cfgcl::axisAvailable(int axis) const {
    return TParamDialog::axisAvailable(axis) && Link.ClosedLoop[axis];
}

// The edits are switched one by one from edits(), so the group boxes themselves stay enabled.
void Tf_cfgcl::enableValues(bool available) {
    rg_cloop->setEnabled(available);
    rg_selpos->setEnabled(available);
    for (const EditField &field : edits())
        field.edit->setEnabled(available);
}

// Label3 is left out: the window time keeps its fixed "ms".
void Tf_cfgcl::showAxisUnits() {
    for (QLabel *label : {lb_uperiod, lb_ula, lb_uws})
        label->setText(unitName());
}

void Tf_cfgcl::readAll() {
    beginSequence();
    const std::vector<EditField> values = edits();
    // Every edit is emptied and unmarked first, so no value of the previous axis is left on show
    // if a read gives nothing.
    clearEdits(values);
    // false keeps each edit's enabled state as enableValues left it, whatever the reply.
    readEdits({values[0]}, false);
    for (const auto &[group, field] :
         {std::pair{rg_cloop, LoopSwitch}, std::pair{rg_selpos, PositionShown}}) {
        // ChoiceIndex turns the reply into the group's item index; MissingNote supplies the text
        // shown when no value came back.
        const ParamRead read = ReadParam(field.readCommand, axis(), pacing);
        group->showChoice(ChoiceIndex(read), MissingNote(read));
    }
    // The iterator range skips element 0, the period already read above.
    readEdits({values.begin() + 1, values.end()}, false);
}

// A loop state or a value that was neither read nor chosen is not sent: the axis
// is not switched off for a loop nobody asked to switch on.
void Tf_cfgcl::runSet() {
    beginSequence();
    // The axis is switched off only when On is chosen and the link can still be used. The value
    // "0" goes out with no widget painted and no read-back shown, before the loop switch itself.
    if (rg_cloop->itemIndex() == LoopOn && !LinkUnusable()) {
        setStep(AxisOff, "0", {}, {});
        ShowMessage(MessageKind::Warning, "Warning:", "Axis off");
    }
    for (const auto &[group, field] :
         {std::pair{rg_cloop, LoopSwitch}, std::pair{rg_selpos, PositionShown}}) {
        // An index below 0 means the group shows no choice (no reply and none picked), so that
        // switch is not sent. The read-back lets the group show what the controller took.
        if (group->itemIndex() >= 0)
            setStep(field, QString::number(group->itemIndex()), {}, [group](const ParamRead &read) {
                group->showChoice(ChoiceIndex(read), MissingNote(read));
            });
    }
    for (const EditField &field : edits()) {
        // An edit emptied by a failed read and not typed into since is skipped. The others go out
        // with decimal commas turned into points.
        if (holdsValue(field.edit))
            setEdit(field, CommasToPointsIn(field.edit));
    }
}
