/*
 * The scale-factor dialog edits its own per-axis copy of the factors. FormShow loads the copy from
 * Units, and only "&Ok" writes it back through SetScaleFactor; "&Cancel" drops it. Choosing an
 * axis, typing a factor or pressing Clear all end in UpdateInformation, which asks the controller
 * about the selected axis and fills the label grid. Fields filled by the program go through signal
 * blockers so that they do not count as typing. The factor field stays red while its text is not a
 * usable factor.
 */
#include "units/u_scalefactors.h"

#include "common/colours.h"
#include "common/u_axisentry.h"
#include "common/widgetnames.h"
#include "units/numbertext.h"
#include "units/scaleinfo.h"
#include "units/u_dialogparts.h"
#include "units/unitstate.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

WindowOnDemand<Tf_scale> f_scale(&MadeUnderMainWindow<Tf_scale>);

namespace {
const QString ClearHint = QStringLiteral("Sets all scale-factors to \"1.0\"");
} // namespace

Tf_scale::Tf_scale(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_scale");
    setWindowTitle("Scale-Factors");
    setModal(true);

    spe_axis = Named(new QSpinBox, "spe_axis");
    spe_axis->setRange(1, MaxAxis);
    // The axis changes on Enter, arrows or leaving the field, not on every digit:
    // each change asks the controller.
    spe_axis->setKeyboardTracking(false);
    // The filter lets spe_axisKeyDown see each key press before the spin box handles it.
    spe_axis->installEventFilter(this);
    ed_scalefac = Named(new QLineEdit, "ed_scalefac", "Scale factor Axis");
    mm_scale = Named(new QPlainTextEdit, "mm_scale");
    mm_scale->setReadOnly(true);
    mm_scale->setPlainText("The scalefactor works only with the buttons in the main-window and \n"
                           "the position-displays.\n\n\n"
                           "Be carefully wrong scalefactors could damage your system!!");
    btn_clear = Named(new QPushButton("Clear"), "btn_clear", ClearHint);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *axisRow = new QHBoxLayout;
    axisRow->addWidget(spe_axis);
    axisRow->addWidget(LabelAbove("Scale factor Axis", ed_scalefac), 1);
    axisRow->addWidget(btn_clear, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(axisRow);
    layout->addLayout(buildInformation());
    layout->addWidget(mm_scale);
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(ed_scalefac, &QLineEdit::textChanged, this, &Tf_scale::ed_scalefacChange);
    // Leaving the field runs the same check again, which also refreshes the information rows.
    connect(ed_scalefac, &QLineEdit::editingFinished, this, &Tf_scale::ed_scalefacChange);
    connect(spe_axis, &QSpinBox::valueChanged, this, &Tf_scale::spe_axisChange);
    connect(btn_clear, &QPushButton::clicked, this, &Tf_scale::btn_clearClick);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_scale::btn_okClick);
    // Cancel goes straight to reject: nothing has been written to Units yet, so there is nothing
    // to undo.
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout *Tf_scale::buildInformation() {
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel("Controller:"), 0, 1);
    grid->addWidget(new QLabel("Stage:"), 0, 2);
    // The row holds references to the member pointers, so assigning row.controller and row.stage
    // in the loop sets lb_c_pth and the other labels. With copies, the members would stay unset.
    struct Row {
        const char *caption;
        QLabel *&controller;
        const char *controllerName;
        QLabel *&stage;
        const char *stageName;
    };
    const Row rows[] = {
        {"Pitch:", lb_c_pth, "lb_c_pth", lb_s_pth, "lb_s_pth"},
        {"Position:", lb_c_pos, "lb_c_pos", lb_s_pos, "lb_s_pos"},
        {"Velocity:", lb_c_vel, "lb_c_vel", lb_s_vel, "lb_s_vel"},
    };
    int line = 1;
    for (const Row &row : rows) {
        row.controller = Named(new QLabel, row.controllerName);
        row.stage = Named(new QLabel, row.stageName);
        grid->addWidget(new QLabel(row.caption), line, 0);
        grid->addWidget(row.controller, line, 1);
        grid->addWidget(row.stage, line, 2);
        ++line;
    }
    return grid;
}

void Tf_scale::SetAxis(int axis) {
    const QSignalBlocker quiet(spe_axis);
    // The blocker stops spe_axisChange from running. No question goes to the controller and the
    // field is not filled until FormShow or a later change.
    spe_axis->setValue(axis);
}

void Tf_scale::FormShow() {
    // Each opening reloads the whole copy from Units, which discards edits left by an earlier
    // cancel.
    for (int axis = 1; axis <= MaxAxis; ++axis)
        factors[axis] = ScaleFactorOf(axis);
    showFactor();
}

// Filling the field is not typing: the copy keeps its full precision, which the
// ten shown decimals would otherwise round away.
void Tf_scale::showFactor() {
    {
        // The braces end the blocker right after setText; the steps that follow run with signals
        // live.
        const QSignalBlocker quiet(ed_scalefac);
        ed_scalefac->setText(ShownScaleFactor(factors[spe_axis->value()]));
    }
    // The copy only ever holds values from ScaleFactorOf, accepted typed values or 1.0, so the
    // shown text is usable. This clears any red left from a refused entry on the previous axis.
    markFactorField(true);
    UpdateInformation();
}

void Tf_scale::UpdateInformation() {
    const int axis = spe_axis->value();
    // The copy's factor is passed, not the stored one, so the stage column previews an unsaved
    // edit. For example, with pitch 1 and a typed factor of 2, the stage pitch reads 2 before
    // "&Ok".
    const ScaleInformation info = ReadScaleInformation(axis, factors[axis]);
    lb_c_pth->setText(info.controllerPitch);
    lb_s_pth->setText(info.stagePitch);
    lb_c_pos->setText(info.controllerPosition);
    lb_s_pos->setText(info.stagePosition);
    lb_c_vel->setText(info.controllerVelocity);
    lb_s_vel->setText(info.stageVelocity);
}

// A text that is not yet a usable factor (empty, "2,", 0, more decimals than the
// settings file keeps) leaves the copy alone while the operator is still typing;
// the field turns red so that a refused entry is not taken for a stored one.
void Tf_scale::ed_scalefacChange() {
    const QString pointed = CommasToPointsIn(ed_scalefac);
    const auto factor = TypedScaleFactor(pointed);
    if (factor)
        factors[spe_axis->value()] = *factor;
    // While the field is red, the copy still holds the last accepted value, and that value, not
    // the visible text, is what "&Ok" would store.
    markFactorField(factor.has_value());
    UpdateInformation();
}

void Tf_scale::markFactorField(bool usable) {
    if (usable)
        ed_scalefac->setPalette(QPalette());
    else
        Paint(ed_scalefac, Colour::Red);
}

void Tf_scale::spe_axisChange() {
    showFactor();
}

bool Tf_scale::spe_axisKeyDown(int key) {
    // The lambda runs spe_axisChange, the same handler the spin box's own value changes reach.
    return EnterTypedAxis(spe_axis, key, Link.LastAxis, [this] { spe_axisChange(); });
}

bool Tf_scale::eventFilter(QObject *watched, QEvent *event) {
    // Returning true swallows the key, so the spin box does not act on a key that spe_axisKeyDown
    // has already used.
    if (watched == spe_axis && event->type() == QEvent::KeyPress &&
        spe_axisKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tf_scale::btn_clearClick() {
    // Only the copy changes; Units keeps the old factor until "&Ok".
    factors[spe_axis->value()] = 1.0;
    showFactor();
}

void Tf_scale::btn_okClick() {
    for (int axis = 1; axis <= MaxAxis; ++axis)
        SetScaleFactor(axis, factors[axis]);
    accept();
    emit scaleFactorsChanged();
}
