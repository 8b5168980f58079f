/*
 * Shows the licence text, read from gpl.txt under BasePath, in a read-only memo whose scroll bar
 * always shows, and reloads it each time the dialog is shown.
 */
#include "info/u_license.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/textfile.h"
#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_license> f_license(&MadeUnderMainWindow<Tf_license>);

Tf_license::Tf_license(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_license");
    setWindowTitle("GPL-License");
    resize(640, 480);

    mm_gpl = Named(new QPlainTextEdit, "mm_gpl");
    mm_gpl->setReadOnly(true);
    mm_gpl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mm_gpl);
    layout->addLayout(ButtonRow({btn_ok}));
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_license::FormShow() {
    const QString path = BasePath("gpl.txt");
    const auto lines = ReadTextLines(path);
    // The memo is cleared when the file cannot be read, so a failed reload does not leave the text
    // from an earlier showing.
    mm_gpl->setPlainText(lines ? lines->join('\n') : QString());
    if (!lines)
        ShowMessage(MessageKind::Error, "Error:", "Can not open the licence text " + path);
}
