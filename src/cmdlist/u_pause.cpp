/*
 * Modal hold for a pause line. FormShow presets ListShared.DialogStop to true, Ok clears it and
 * accepts, and Cancel sets it and rejects. The caller reads the flag after exec returns, so any
 * close that skips the buttons counts as a stop.
 */
#include "cmdlist/u_pause.h"

#include "cmdlist/listshared.h"
#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_pause> f_pause(&MadeUnderMainWindow<Tf_pause>);

Tf_pause::Tf_pause(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_pause");
    setWindowTitle("Pause");
    setModal(true);

    lb_hnt = Named(new QLabel("OK goes on, Cancel stops the list"), "lb_hnt");
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lb_hnt);
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(btn_ok, &QPushButton::clicked, this, &Tf_pause::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tf_pause::btn_cancelClick);
}

// Escape and the close box reject the dialog without a word from the operator:
// that stops the list.
void Tf_pause::FormShow() {
    ListShared.DialogStop = true;
}

// The flag is cleared before accept so it is final when exec returns.
void Tf_pause::btn_okClick() {
    ListShared.DialogStop = false;
    accept();
}

void Tf_pause::btn_cancelClick() {
    ListShared.DialogStop = true;
    reject();
}
