/*
 * Builds the firmware-update hint dialog: a fixed, read-only text and a Close button.
 */
#include "info/u_update.h"

#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_update> f_update(&MadeUnderMainWindow<Tf_update>);

Tf_update::Tf_update(QWidget *parent) : QDialog(parent) {
    setObjectName("f_update");
    setWindowTitle("Update");
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar without close, minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    mm_hint = Named(new QPlainTextEdit("Please contact us to update your firmware!\n"
                                       "\n"
                                       "On Windows-Systems use the Hyper-Terminal.\n"
                                       "\n"
                                       "On Linux-System use a terminal like cutecom."),
                    "mm_hint");
    mm_hint->setReadOnly(true);
    mm_hint->setMinimumSize(380, 150);
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mm_hint);
    layout->addLayout(ButtonRow({btn_close}));
    // Close goes through accept, because reject is overridden to do nothing.
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
}

// Escape and the window manager's close land here and are ignored.
void Tf_update::reject() {}
