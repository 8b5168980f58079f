/*
 * Modal editor for one command-list line. FormShow copies ListShared.LineEditBuffer into the field
 * and focuses it, and only Ok writes the field back into the buffer before accepting. Cancel
 * rejects and leaves the buffer as it was, so the caller should read it only after an Accepted
 * result.
 */
#include "cmdlist/u_editline.h"

#include "cmdlist/listshared.h"
#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_editline> f_editline(&MadeUnderMainWindow<Tf_editline>);

Tf_editline::Tf_editline(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_editline");
    setWindowTitle("Edit-Line");
    setModal(true);

    ed_cmd = Named(new QLineEdit, "ed_cmd");
    ed_cmd->setMinimumWidth(360);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    // As the default button, Ok is what Enter in the field presses.
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ed_cmd);
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(btn_ok, &QPushButton::clicked, this, &Tf_editline::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_editline::FormShow() {
    ed_cmd->setText(ListShared.LineEditBuffer);
    ed_cmd->setFocus();
}

void Tf_editline::btn_okClick() {
    ListShared.LineEditBuffer = ed_cmd->text();
    accept();
}
