#include "units/u_chginc.h"

#include "common/widgetnames.h"
#include "units/numbertext.h"
#include "units/u_dialogparts.h"
#include "units/unitstate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

WindowOnDemand<Tf_chginc> f_chginc(&MadeUnderMainWindow<Tf_chginc>);

namespace {
constexpr int IncrementDecimals = 6;
} // namespace

Tf_chginc::Tf_chginc(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_chginc");
    setWindowTitle("Edit-Increment");
    setToolTip("Decimal-Places");
    setModal(true);

    ed_value = Named(new QLineEdit, "ed_value", "Value For Spinedit");
    spe_decplaces = Named(new QSpinBox, "spe_decplaces", "Decimal-Places");
    spe_decplaces->setRange(1, 6);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelAbove("Value For Spinedit", ed_value));
    layout->addWidget(LabelAbove("Decimal-Places", spe_decplaces));
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(ed_value, &QLineEdit::textChanged, this, &Tf_chginc::ed_valueChange);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_chginc::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tf_chginc::btn_cancelClick);
}

// The step is shown, not typed: filling the field must not round the stored
// step to the six shown decimals.
void Tf_chginc::FormShow() {
    incrementOnShow = Units.TargetIncrement;
    spe_decplaces->setValue(Units.TargetDecimals);
    const QSignalBlocker quiet(ed_value);
    ed_value->setText(ShownNumber(Units.TargetIncrement, IncrementDecimals));
    btn_ok->setEnabled(true);
}

// Any number is accepted, 0 and negative ones included; what the target field
// makes of them is its own business.
void Tf_chginc::ed_valueChange() {
    const QString pointed = CommasToPointsIn(ed_value);
    const auto increment = TypedNumber(pointed);
    if (increment)
        Units.TargetIncrement = *increment;
    btn_ok->setEnabled(increment.has_value());
}

void Tf_chginc::btn_okClick() {
    Units.TargetDecimals = spe_decplaces->value();
    accept();
    emit targetIncrementChanged();
}

void Tf_chginc::btn_cancelClick() {
    reject();
}

// Escape and the window's close button count as "&Cancel".
void Tf_chginc::reject() {
    Units.TargetIncrement = incrementOnShow;
    QDialog::reject();
}
