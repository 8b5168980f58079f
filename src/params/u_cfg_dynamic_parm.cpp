/*
 * Builds the dynamic-parameters dialog: seven edits in a motion row plus two in/out velocity
 * groups. Enabling, reading and Set come from TEditListDialog through editFields. Each caption is
 * split into a fixed text, the axis unit and a per-time suffix, kept in captions so showAxisUnits
 * can rewrite them for the chosen axis. The stop-deceleration commands depend on whether the
 * connected controller speaks Orvan.
 */
#include "params/u_cfg_dynamic_parm.h"

#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "units/u_dialogparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

WindowOnDemand<Tf_cfg_dynamic_parm> f_cfg_dynamic_parm(&MadeUnderMainWindow<Tf_cfg_dynamic_parm>);

namespace {
const QString PerSecond = QStringLiteral("/s");
// With unit U, the acceleration caption reads "Acceleration U/s²".
const QString PerSecondSquared = QStringLiteral("/s\u00B2");
} // namespace

Tf_cfg_dynamic_parm::Tf_cfg_dynamic_parm(QWidget *parent)
    : TEditListDialog(parent, "f_cfg_dynamic_parm", "Dynamic-Parameters", SteadyPacing,
                      Typed::Points, Unanswered::Disabled) {
    ed_vel = Named(new QLineEdit, "ed_vel", "Travel velocity");
    ed_acc = Named(new QLineEdit, "ed_acc", "Acceleration");
    ed_stpdcl = Named(new QLineEdit, "ed_stpdcl", "Stop deceleration");
    ed_calin = Named(new QLineEdit, "ed_calin", "Calibration velocity towards the switch");
    ed_calout = Named(new QLineEdit, "ed_calout", "Calibration velocity off the switch");
    ed_rmin = Named(new QLineEdit, "ed_rmin", "Range-measure velocity towards the switch");
    ed_rmout = Named(new QLineEdit, "ed_rmout", "Range-measure velocity off the switch");

    auto *motion = new QHBoxLayout;
    motion->addWidget(captioned(ed_vel, "Velocity ", PerSecond));
    motion->addWidget(captioned(ed_acc, "Acceleration ", PerSecondSquared));
    motion->addWidget(captioned(ed_stpdcl, "Stopdecel ", PerSecondSquared));
    // Builds one named group with its in and out edits side by side, both captioned per second.
    const auto inOutGroup = [this](const char *name, const QString &caption, QLineEdit *in,
                                   QLineEdit *out) {
        auto *group = Named(new QGroupBox(caption), name);
        auto *row = new QHBoxLayout(group);
        row->addWidget(captioned(in, "Velocity-In ", PerSecond));
        row->addWidget(captioned(out, "Velocity-Out ", PerSecond));
        return group;
    };
    // Calibration velocities: towards the switch, then off it.
    gb_cal = inOutGroup("gb_cal", "Cal-Velocity", ed_calin, ed_calout);
    gb_rm = inOutGroup("gb_rm", "RM-Velocity", ed_rmin, ed_rmout);

    auto *layout = new QVBoxLayout;
    layout->addLayout(motion);
    layout->addWidget(gb_cal);
    layout->addWidget(gb_rm);
    addFields(layout);
}

// The caption stays empty until the first read names the axis's unit.
QWidget *Tf_cfg_dynamic_parm::captioned(QLineEdit *edit, const QString &text, const QString &per) {
    // The caption label is made empty here; showAxisUnits fills it once the axis unit is known.
    QWidget *box = LabelAbove(QString(), edit);
    // The label inside the box is looked up and kept with its fixed parts, so its text can be
    // rebuilt on every axis change.
    captions.push_back({box->findChild<QLabel *>(), text, per});
    return box;
}

// Each in/out pair shares one read command. ReplyPart::First shows the first part of the reply in
// the in edit and ReplyPart::Rest the remainder in the out edit. Set tells them apart by the
// suffixes " 1" and " 2".
std::vector<TParamDialog::EditField> Tf_cfg_dynamic_parm::editFields() const {
    // Checked on every call, so the stop-deceleration commands follow the controller connected
    // now.
    const bool orvan = Link.Controller.traits.speaksOrvan();
    return {
        {ed_vel, {.readCommand = "gnv", .setCommand = "snv"}},
        {ed_acc, {.readCommand = "gna", .setCommand = "sna"}},
        {ed_stpdcl,
         orvan ? ParamField{.readCommand = "gsd", .setCommand = "ssd"}
               : ParamField{.readCommand = "getnstopdecel", .setCommand = "setnstopdecel"}},
        {ed_calin,
         {.readCommand = "getncalvel",
          .shown = ReplyPart::First,
          .setCommand = "setncalvel",
          .setSuffix = " 1"}},
        {ed_calout,
         {.readCommand = "getncalvel",
          .shown = ReplyPart::Rest,
          .setCommand = "setncalvel",
          .setSuffix = " 2"}},
        {ed_rmin,
         {.readCommand = "getnrmvel",
          .shown = ReplyPart::First,
          .setCommand = "setnrmvel",
          .setSuffix = " 1"}},
        {ed_rmout,
         {.readCommand = "getnrmvel",
          .shown = ReplyPart::Rest,
          .setCommand = "setnrmvel",
          .setSuffix = " 2"}},
    };
}

void Tf_cfg_dynamic_parm::showAxisUnits() {
    // For example, text "Velocity ", unit U and per "/s" give "Velocity U/s".
    for (const Caption &caption : captions)
        caption.label->setText(caption.text + unitName() + caption.per);
}
