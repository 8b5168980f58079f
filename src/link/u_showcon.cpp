#include "link/u_showcon.h"

#include "common/colours.h"
#include "common/widgetnames.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_consts> f_consts(&MadeUnderMainWindow<Tf_consts>);

namespace {
// A dialog owned by another window starts as small as a child widget; the size is
// given here so that the first show does not depend on when the layout settles.
constexpr int DesignWidth = 300;
constexpr int DesignHeight = 90;
} // namespace

Tf_consts::Tf_consts(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_consts");
    setWindowTitle("Connecting-Status");
    pgb_connnect = Named(new QProgressBar, "pgb_connnect");
    pgb_connnect->setTextVisible(false);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgb_connnect);
    layout->addWidget(btn_cancel, 0, Qt::AlignHCenter);
    resize(DesignWidth, DesignHeight);
    connect(btn_cancel, &QPushButton::clicked, this, &Tf_consts::btn_cancelClick);
}

void Tf_consts::FormShow() {
    QApplication::processEvents();
    PaintProgressBar(pgb_connnect, Colour::Lime);
}

void Tf_consts::btn_cancelClick() {
    cancelled = true;
    QDialog::reject();
}

void Tf_consts::reject() {
    btn_cancelClick();
}

ScanProgress Tf_consts::progress() {
    return {
        [this](int lastAxis) {
            cancelled = false;
            pgb_connnect->setRange(1, qMax(1, lastAxis));
        },
        [this](int axis) { pgb_connnect->setValue(axis); },
        [this] { return cancelled; },
    };
}
