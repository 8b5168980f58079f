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
const QStringList SwitchTypes = {"Closer (NO)", "Opener (NC)", "Ignore"};

const ParamField AxisType{.readCommand = "getaxis", .setCommand = "setaxis", .errorChecked = false};
const ParamField Pitch{.readCommand = "getpitch", .setCommand = "setpitch"};
// Both switches are read at once and set one by one; their read-back follows the second.
const ParamField SwitchE1{.readCommand = "getsw",
                          .setCommand = "setsw",
                          .setSuffix = " 0",
                          .errorChecked = false,
                          .readBack = false};
const ParamField SwitchE2{.readCommand = "getsw",
                          .setCommand = "setsw",
                          .setSuffix = " 1",
                          .errorChecked = false,
                          .readBack = false};
const ParamField CalSwitchDistance{.readCommand = "getncalswdist", .setCommand = "setncalswdist"};
const ParamField Direction{
    .readCommand = "getmotiondir", .setCommand = "setmotiondir", .errorChecked = false};
const ParamField InitLimits{
    .readCommand = "getinilimit", .setCommand = "setinilimit", .readBack = false};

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
    for (auto [label, list] : {std::pair{lb_e1, cbx_e1}, std::pair{lb_e2, cbx_e2}}) {
        list->addItems(SwitchTypes);
        label->setBuddy(list);
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row++, 1);
    }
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
    decimals = StageDecimals(Link.ControllerType);
    cbx_axis->clear();
    const auto names = ReadTextLines(BasePath("controller/" + Link.ControllerDir + "/setaxis.txt"));
    if (names)
        cbx_axis->addItems(*names);
    cbx_axis->setFocus();
}

void Tf_stages::enableValues(bool available) {
    for (QWidget *control : std::initializer_list<QWidget *>{cbx_axis, cbx_e1, cbx_e2, rg_mdir,
                                                             ed_cald, ed_pitch, gbx_initlimit})
        control->setEnabled(available);
}

void Tf_stages::showAxisUnits() {
    lb_unit1->setText(unitName());
    lb_unit2->setText(unitName());
}

void Tf_stages::clearValues() {
    ed_pitch->clear();
    ed_cald->clear();
    for (QWidget *edit : {ed_pitch, ed_cald, ed_llmt, ed_ulmt})
        paintField(edit, false);
}

void Tf_stages::clearForAbsentAxis() {
    clearValues();
}

void Tf_stages::showAxisType(const QString &reply) {
    cbx_axis->setCurrentIndex(IndexOrOne(reply));
}

void Tf_stages::showSwitches(const QString &reply) {
    cbx_e1->setCurrentIndex(DigitAtOrOne(reply, 0));
    cbx_e2->setCurrentIndex(DigitAtOrOne(reply, 2));
}

// Without an answer the direction keeps what it showed.
void Tf_stages::showDirection(const QString &reply) {
    if (!reply.isEmpty())
        rg_mdir->setItemIndex(DigitAtOrOne(reply, 0));
}

void Tf_stages::readAll() {
    beginSequence();
    clearValues();
    const QStringList replies =
        ReadFields({AxisType, Pitch, SwitchE1, SwitchE2, CalSwitchDistance, Direction, InitLimits},
                   axis(), pacing);
    cbx_axis->setEnabled(!replies[0].isEmpty());
    showAxisType(replies[0]);
    ed_pitch->setText(replies[1]);
    showSwitches(replies[2]);
    ed_cald->setEnabled(!replies[4].isEmpty());
    ed_cald->setText(replies[4]);
    rg_mdir->setEnabled(!replies[5].isEmpty());
    showDirection(replies[5]);
    const QString limits = replies[6];
    ed_llmt->setEnabled(!limits.isEmpty());
    ed_ulmt->setEnabled(!limits.isEmpty());
    if (!limits.isEmpty()) {
        const TwoValues pair = SplitTwoValues(limits);
        ed_llmt->setText(pair.first);
        ed_ulmt->setText(pair.rest);
    }
}

// The field shows the number as it goes out: the limits are not read back.
QString Tf_stages::stageNumber(QLineEdit *edit) const {
    const QString number = StageNumberText(CommasToPointsIn(edit), decimals);
    edit->setText(number);
    return number;
}

// A choice goes out as its index; a list that shows no item (the controller
// reported a number the dialog has no name for) sends nothing rather than -1.
void Tf_stages::runSet() {
    beginSequence();
    for (QWidget *edit : {ed_pitch, ed_cald, ed_llmt, ed_ulmt})
        paintField(edit, false);
    const auto show = [](QLineEdit *edit) {
        return [edit](const QString &reply) { edit->setText(reply); };
    };
    if (cbx_axis->isEnabled() && cbx_axis->currentIndex() >= 0)
        setStep(AxisType, QString::number(cbx_axis->currentIndex()), {},
                [this](const QString &reply) { showAxisType(reply); });
    setStep(Pitch, stageNumber(ed_pitch), {ed_pitch}, show(ed_pitch));
    for (const auto &[field, list] : {std::pair{SwitchE1, cbx_e1}, std::pair{SwitchE2, cbx_e2}}) {
        if (list->currentIndex() >= 0)
            setStep(field, QString::number(list->currentIndex()), {}, {});
    }
    showSwitches(GetParam(SwitchE1.readCommand, axis()));
    if (ed_cald->isEnabled())
        setStep(CalSwitchDistance, CommasToPointsIn(ed_cald), {ed_cald}, show(ed_cald));
    if (rg_mdir->isEnabled() && rg_mdir->itemIndex() >= 0)
        setStep(Direction, QString::number(rg_mdir->itemIndex()), {},
                [this](const QString &reply) { showDirection(reply); });
    if (ed_llmt->isEnabled() && ed_ulmt->isEnabled())
        setStep(InitLimits, stageNumber(ed_llmt) + ' ' + stageNumber(ed_ulmt), {ed_llmt, ed_ulmt},
                {});
}
