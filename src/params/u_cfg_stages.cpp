/*
 * Builds the stage dialog: an axis-type list, pitch, two switch lists, calibration distance,
 * direction group and initial limits, with its own read and Set sequences. readAll reads all seven
 * fields in one ReadFields call. It enables the axis type, distance, direction and limit controls
 * by whether their replies came. runSet sends only controls that are enabled and show a choice or
 * hold a value, formats pitch and limits with the controller type's decimals, and reads the
 * switches back once after both are set. The axis-type names come from the controller's
 * setaxis.txt on every opening.
 */
#include "params/u_cfg_stages.h"

#include "common/shared.h"
#include "common/textfile.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "params/stagenumbers.h"
#include "params/u_radiogroup.h"
#include "units/u_dialogparts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

WindowOnDemand<Tf_stages> f_stages(&MadeUnderMainWindow<Tf_stages>);

namespace {
// Each switch goes out as its index here: 0 for Closer, 1 for Opener, 2 for Ignore.
const QStringList SwitchTypes = {"Closer (NO)", "Opener (NC)", "Ignore"};

// The item index of cbx_axis is read and sent, with no axis-error check.
const ParamField AxisType{.readCommand = "getaxis", .setCommand = "setaxis", .errorChecked = false};
// The pitch the controller took is read back before the axis is asked for an error.
const ParamField Pitch{
    .readCommand = "getpitch", .setCommand = "setpitch", .checkedAfterReadBack = true};
// Both switches are read at once and set one by one; their read-back follows the second.
const ParamField SwitchE1{.readCommand = "getsw",
                          .setCommand = "setsw",
                          .setSuffix = " 0",
                          .errorChecked = false,
                          .readBack = false};
// Shares getsw with E1; only the suffix " 1" tells the two sets apart.
const ParamField SwitchE2{.readCommand = "getsw",
                          .setCommand = "setsw",
                          .setSuffix = " 1",
                          .errorChecked = false,
                          .readBack = false};
// Uses the default checking and read-back: its read-back is shown in ed_cald after Set.
const ParamField CalSwitchDistance{.readCommand = "getncalswdist", .setCommand = "setncalswdist"};
const ParamField Direction{
    .readCommand = "getmotiondir", .setCommand = "setmotiondir", .errorChecked = false};
// With no read-back, stageNumber writes the sent text into the two edits instead.
const ParamField InitLimits{
    .readCommand = "getinilimit", .setCommand = "setinilimit", .readBack = false};

// Empty until showAxisUnits writes the axis unit into it.
QLabel *unitLabel(const char *name) {
    return Named(new QLabel, name);
}
} // namespace

Tf_stages::Tf_stages(QWidget *parent)
    : TParamDialog(parent, "f_stages", "Stage-Parameters", SteadyPacing, SetList::Shown) {
    rg_mdir =
        Named(new TRadioGroup("Motion-Direction", {"clockwise", "anti clockwise"}), "rg_mdir");

    auto *right = new QVBoxLayout;
    right->addWidget(rg_mdir);
    right->addWidget(buildLimits());
    auto *left = new QVBoxLayout;
    left->addLayout(buildTypeAndPitch());
    left->addWidget(buildSwitches());
    auto *layout = new QHBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);
    addFields(layout);
}

QLayout *Tf_stages::buildTypeAndPitch() {
    cbx_axis = Named(new QComboBox, "cbx_axis", "Axis type");
    ed_pitch = Named(new QLineEdit, "ed_pitch", "Spindle pitch");
    lb_unit1 = unitLabel("lb_unit1");
    auto *pitch = new QHBoxLayout;
    pitch->addWidget(LabelAbove("Pitch", ed_pitch));
    pitch->addWidget(lb_unit1, 0, Qt::AlignBottom);
    auto *column = new QVBoxLayout;
    column->addWidget(LabelAbove("Axis type", cbx_axis));
    column->addLayout(pitch);
    return column;
}

QWidget *Tf_stages::buildSwitches() {
    gb_sw1 = Named(new QGroupBox("Limit-Switches"), "gb_sw1");
    cbx_e1 = Named(new QComboBox, "cbx_e1", "Switch type of E1");
    cbx_e2 = Named(new QComboBox, "cbx_e2", "Switch type of E2");
    lb_e1 = Named(new QLabel("E1"), "lb_e1");
    lb_e2 = Named(new QLabel("E2"), "lb_e2");
    ed_cald = Named(new QLineEdit, "ed_cald", "Calibration switch distance");
    lb_unit2 = unitLabel("lb_unit2");
    auto *grid = new QGridLayout(gb_sw1);
    int row = 0;
    // row is raised after the list is placed, so E1 takes row 0, E2 row 1, and the loop leaves row
    // at 2 for the distance below.
    for (auto [label, list] : {std::pair{lb_e1, cbx_e1}, std::pair{lb_e2, cbx_e2}}) {
        list->addItems(SwitchTypes);
        label->setBuddy(list);
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row++, 1);
    }
    // The distance spans the label and list columns; its unit goes in column 2, bottom-aligned
    // beside it.
    grid->addWidget(LabelAbove("CalSwDist", ed_cald), row, 0, 1, 2);
    grid->addWidget(lb_unit2, row, 2, Qt::AlignBottom);
    return gb_sw1;
}

QWidget *Tf_stages::buildLimits() {
    gbx_initlimit = Named(new QGroupBox("Init-Limit"), "gbx_initlimit");
    ed_llmt = Named(new QLineEdit, "ed_llmt", "Initial lower software limit");
    ed_ulmt = Named(new QLineEdit, "ed_ulmt", "Initial upper software limit");
    auto *column = new QVBoxLayout(gbx_initlimit);
    column->addWidget(LabelAbove("Lower Limit", ed_llmt));
    column->addWidget(LabelAbove("Upper Limit", ed_ulmt));
    return gbx_initlimit;
}

// The axis-type names are data of the controller type; without the file the
// list stays empty and the other values still work.
void Tf_stages::prepareOpening() {
    // Taken on every opening, so a change of controller type between openings is followed.
    decimals = Link.Controller.traits.stageDecimals;
    // Cleared first so reopening does not append the names a second time.
    cbx_axis->clear();
    const auto names = ReadTextLines(BasePath("controller/" + Link.ControllerDir + "/setaxis.txt"));
    if (names)
        cbx_axis->addItems(*names);
    cbx_axis->setFocus();
}

// The limit edits are switched through their group box; gb_sw1 stays enabled while its two lists
// follow availability.
void Tf_stages::enableValues(bool available) {
    for (QWidget *control : std::initializer_list<QWidget *>{cbx_axis, cbx_e1, cbx_e2, rg_mdir,
                                                             ed_cald, ed_pitch, gbx_initlimit})
        control->setEnabled(available);
}

void Tf_stages::showAxisUnits() {
    lb_unit1->setText(unitName());
    lb_unit2->setText(unitName());
}

// Nothing of another axis stays on show.
void Tf_stages::clearValues() {
    for (QLineEdit *edit : {ed_pitch, ed_cald, ed_llmt, ed_ulmt}) {
        // An empty read marks the edit as unread, so Set skips it until a read or typing gives it
        // a value.
        showRead(edit, {});
        // With no rejection, the edit is painted white and its own hint is restored.
        markField(edit);
    }
}

void Tf_stages::clearForAbsentAxis() {
    clearValues();
}

void Tf_stages::showAxisType(const ParamRead &read) {
    showChoice(cbx_axis, ChoiceIndex(read), read);
}

// A switch the reply does not name shows none and is not sent.
void Tf_stages::showSwitches(const ParamRead &read) {
    // Both switches come from the one getsw reply: ChoiceDigit takes E1 from position 0 and E2
    // from position 2.
    showChoice(cbx_e1, ChoiceDigit(read, 0), read);
    showChoice(cbx_e2, ChoiceDigit(read, 2), read);
}

void Tf_stages::showDirection(const ParamRead &read) {
    rg_mdir->showChoice(ChoiceDigit(read, 0), MissingNote(read));
}

void Tf_stages::showLimits(const ParamRead &read) {
    // The reply holds both limits: the lower is its first part, the upper the rest.
    showRead(ed_llmt, ShownRead(ReplyPart::First, read));
    showRead(ed_ulmt, ShownRead(ReplyPart::Rest, read));
}

// Controls without a reply are off and skipped by Set, as are the pitch and
// the switches when their read gave nothing.
void Tf_stages::readAll() {
    beginSequence();
    clearValues();
    // The field order fixes the reply indices used below. Reply 3, for E2, is not shown:
    // showSwitches takes both switches from reply 2.
    const QList<ParamRead> replies =
        ReadFields({AxisType, Pitch, SwitchE1, SwitchE2, CalSwitchDistance, Direction, InitLimits},
                   axis(), pacing);
    // Pitch and the switches are left as enableValues set them; the other controls follow their
    // replies.
    cbx_axis->setEnabled(replies[0].value.has_value());
    showAxisType(replies[0]);
    showRead(ed_pitch, replies[1]);
    showSwitches(replies[2]);
    ed_cald->setEnabled(replies[4].value.has_value());
    showRead(ed_cald, replies[4]);
    rg_mdir->setEnabled(replies[5].value.has_value());
    showDirection(replies[5]);
    ed_llmt->setEnabled(replies[6].value.has_value());
    ed_ulmt->setEnabled(replies[6].value.has_value());
    showLimits(replies[6]);
}

// The field shows the number as it goes out: the limits are not read back.
QString Tf_stages::stageNumber(QLineEdit *edit) const {
    // For example, with 3 decimals "2,5" becomes "2.500", and that text replaces the typed one.
    const QString number = StageNumberText(CommasToPointsIn(edit), decimals);
    edit->setText(number);
    return number;
}

// A choice goes out as its index; a list that shows no item (no answer, or a
// number the dialog has no name for) sends nothing rather than -1.
void Tf_stages::runSet() {
    beginSequence();
    // Every edit goes back to white with its own hint before the steps, so only this Set's
    // rejections stay marked.
    for (QWidget *edit : {ed_pitch, ed_cald, ed_llmt, ed_ulmt})
        markField(edit);
    // Builds, for one edit, the callback that shows the read-back in that edit.
    const auto show = [this](QLineEdit *edit) {
        return [this, edit](const ParamRead &read) { showRead(edit, read); };
    };
    // An axis type with no reply leaves the list disabled and is not sent.
    if (cbx_axis->isEnabled() && cbx_axis->currentIndex() >= 0)
        setStep(AxisType, QString::number(cbx_axis->currentIndex()), {},
                [this](const ParamRead &read) { showAxisType(read); });
    if (holdsValue(ed_pitch))
        setStep(Pitch, stageNumber(ed_pitch), {ed_pitch}, show(ed_pitch));
    // Each switch is set on its own, with no error check and no read-back.
    for (const auto &[field, list] : {std::pair{SwitchE1, cbx_e1}, std::pair{SwitchE2, cbx_e2}}) {
        if (list->currentIndex() >= 0)
            setStep(field, QString::number(list->currentIndex()), {}, {});
    }
    // One read after both sets shows what the controller took for both switches, whichever was
    // sent.
    showSwitches(GetParam(SwitchE1.readCommand, axis()));
    if (ed_cald->isEnabled() && holdsValue(ed_cald))
        setStep(CalSwitchDistance, CommasToPointsIn(ed_cald), {ed_cald}, show(ed_cald));
    if (rg_mdir->isEnabled() && rg_mdir->itemIndex() >= 0)
        setStep(Direction, QString::number(rg_mdir->itemIndex()), {},
                [this](const ParamRead &read) { showDirection(read); });
    // Both limits go in one line, lower then upper, and only when both edits are enabled and hold
    // a value. For example, with 2 decimals "-1" and "5" go out as "-1.00 5.00".
    if (ed_llmt->isEnabled() && ed_ulmt->isEnabled() && holdsValue(ed_llmt) && holdsValue(ed_ulmt))
        setStep(InitLimits, stageNumber(ed_llmt) + ' ' + stageNumber(ed_ulmt), {ed_llmt, ed_ulmt},
                {});
}
