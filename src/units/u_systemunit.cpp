/*
 * The system-units dialog edits the names of the linear and the rotation unit. FormShow records
 * whether the current axis uses the linear unit and fills both fields from Units. "&Ok" passes
 * that record and the typed names to RenameSystemUnits, then emits unitsChanged. SetAxis has to be
 * called before the dialog is shown so that the record refers to the intended axis.
 */
#include "units/u_systemunit.h"

#include "common/widgetnames.h"
#include "units/u_dialogparts.h"
#include "units/unitstate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_system> f_system(&MadeUnderMainWindow<Tf_system>);

Tf_system::Tf_system(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_system");
    setWindowTitle("System-Units");
    setModal(true);

    ed_linear = Named(new QLineEdit, "ed_linear", "Linear-Unit");
    ed_rot = Named(new QLineEdit, "ed_rot", "Rotation-Unit");
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelAbove("Linear-Unit", ed_linear));
    layout->addWidget(LabelAbove("Rotation-Unit", ed_rot));
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(btn_ok, &QPushButton::clicked, this, &Tf_system::btn_okClick);
    // Nothing is stored before "&Ok", so cancelling leaves Units as it was.
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The kind is judged before the names change; afterwards the old linear name
// may no longer match anything.
void Tf_system::FormShow() {
    axisWasLinear = HasLinearUnit(currentAxis);
    ed_linear->setText(Units.LinearUnit);
    ed_rot->setText(Units.RotationUnit);
}

void Tf_system::btn_okClick() {
    // The typed names are taken as they stand; no check on them is made here.
    RenameSystemUnits(currentAxis, axisWasLinear, ed_linear->text(), ed_rot->text());
    accept();
    emit unitsChanged();
}
