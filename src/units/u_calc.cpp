/*
 * A dialog where the operator ticks axes and reads, in a read-only field, the number that
 * GroupAddress computes for them. Every click rebuilds the list of ticked axes from the check
 * boxes and recomputes the number. Toggling "known controllers only" clears every tick, enables
 * only the axes the link reports present, and recomputes. FormShow resets the ticks and that
 * option, so each opening starts with nothing ticked.
 */
#include "units/u_calc.h"

#include "common/widgetnames.h"
#include "units/groupaddress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_calc> f_calc(&MadeUnderMainWindow<Tf_calc>);

namespace {
constexpr int ItemColumns = 4;
} // namespace

Tf_calc::Tf_calc(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_calc");
    setWindowTitle("Axis-Calculator");

    chg_axis = Named(new QGroupBox("Axis"), "chg_axis");
    auto *grid = new QGridLayout(chg_axis);
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        const QString number = QString::number(axis);
        auto *item = new QCheckBox(number);
        item->setObjectName("chg_axis_" + number);
        // Four boxes to a row: axis 1 goes to row 0 column 0, axis 5 to row 1 column 0, and axis
        // 16 to row 3 column 3.
        grid->addWidget(item, (axis - 1) / ItemColumns, (axis - 1) % ItemColumns);
        connect(item, &QCheckBox::clicked, this, &Tf_calc::chg_axisItemClick);
        axisItems[axis] = item;
    }
    ed_rslt = Named(new QLineEdit("0"), "ed_rslt");
    ed_rslt->setReadOnly(true);
    chk_knownctrl = Named(new QCheckBox("Only use known controllers"), "chk_knownctrl");
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chg_axis);
    layout->addWidget(ed_rslt);
    layout->addWidget(chk_knownctrl);
    layout->addWidget(btn_close, 0, Qt::AlignRight);

    connect(chk_knownctrl, &QCheckBox::toggled, this, &Tf_calc::chk_knownctrlChange);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
}

void Tf_calc::FormShow() {
    uncheckAll();
    chk_knownctrl->setChecked(false);
    // Reopened after "known controllers only" was on: every axis is offered again.
    chk_knownctrlChange();
}

void Tf_calc::uncheckAll() {
    for (int axis = 1; axis <= MaxAxis; ++axis)
        axisItems[axis]->setChecked(false);
}

void Tf_calc::chg_axisItemClick() {
    QList<int> ticked;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (axisItems[axis]->isChecked())
            ticked << axis;
    }
    // The list is always in ascending axis order because the loop walks from 1 to MaxAxis.
    ed_rslt->setText(QString::number(GroupAddress(ticked)));
}

void Tf_calc::chk_knownctrlChange() {
    uncheckAll();
    const bool knownOnly = chk_knownctrl->isChecked();
    for (int axis = 1; axis <= MaxAxis; ++axis)
        axisItems[axis]->setEnabled(!knownOnly || Link.AxisPresent[axis]);
    // The field is recomputed after the ticks are cleared, so it matches the now empty selection
    // and no longer shows the old address.
    chg_axisItemClick();
}
