/*
 * Builds the thanks dialog: the acknowledgement text from ProjectInfo in a read-only memo above an
 * Ok button that accepts the dialog. Unlike the licence and about dialogs, it derives from QDialog
 * directly and has no FormShow step.
 */
#include "info/u_thanks.h"

#include "common/widgetnames.h"
#include "info/projectinfo.h"
#include "units/u_dialogparts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_thanks> f_thanks(&MadeUnderMainWindow<Tf_thanks>);

Tf_thanks::Tf_thanks(QWidget *parent) : QDialog(parent) {
    setObjectName("f_thanks");
    setWindowTitle("Many Thanks To...");

    mm_thanks = Named(new QPlainTextEdit(ProjectInfo::ThanksText()), "mm_thanks");
    mm_thanks->setReadOnly(true);
    mm_thanks->setMinimumSize(460, 200);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mm_thanks);
    layout->addLayout(ButtonRow({btn_ok}));
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
}
