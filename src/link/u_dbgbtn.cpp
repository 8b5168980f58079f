/*
 * Builds the modal dialog that arms the traffic log held in DebugLog. Showing it mirrors DebugLog:
 * OK is off while the log is already open, and the check box shows the timestamp flag. Toggling
 * the check box writes that flag at once, so it holds even after Cancel. OK does not open anything
 * itself; it only sets DebugStartPending and accepts, leaving the start to whatever reads that
 * flag.
 */
#include "link/u_dbgbtn.h"

#include "common/widgetnames.h"
#include "link/debuglog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_dbgbtn> f_dbgbtn(&MadeUnderMainWindow<Tf_dbgbtn>);

Tf_dbgbtn::Tf_dbgbtn(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_dbgbtn");
    setWindowTitle("Enable-Debug");
    setModal(true);

    auto *memo = Named(new QPlainTextEdit, "mm_info");
    memo->setReadOnly(true);
    memo->setPlainText("This dialog enables the debug function in the main form.\n"
                       "If you press it, the communication to smc-controller will be \n"
                       "written with a timestamp into \"debug.txt\".\n"
                       "Be carefully about the size of the debug file!\n"
                       "Sometimes it is usefully.");
    cb_tm_stmp = Named(new QCheckBox("With Time Stamp"), "cb_tm_stmp");
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok", "Open \"debug.txt\"");
    btn_cncl = Named(new QPushButton("&Cancel"), "btn_cncl", "Close \"debug.txt\"");

    auto *buttons = new QGridLayout;
    buttons->addWidget(btn_ok, 0, 0);
    buttons->addWidget(btn_cncl, 0, 1);
    buttons->addWidget(new QLabel("Open \"debug.txt\""), 1, 0, Qt::AlignHCenter);
    buttons->addWidget(new QLabel("Close \"debug.txt\""), 1, 1, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(cb_tm_stmp);
    layout->addLayout(buttons);

    connect(cb_tm_stmp, &QCheckBox::toggled, this, &Tf_dbgbtn::cb_tm_stmpChange);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_dbgbtn::btn_okClick);
    // Cancel only rejects the dialog; nothing in DebugLog changes through it.
    connect(btn_cncl, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_dbgbtn::FormShow() {
    // Disabled while the log is open, so a second pending start cannot be asked for.
    btn_ok->setEnabled(!DebugLog.DebugOpen);
    cb_tm_stmp->setChecked(DebugLog.DebugTimeStamp);
}

void Tf_dbgbtn::cb_tm_stmpChange() {
    DebugLog.DebugTimeStamp = cb_tm_stmp->isChecked();
}

void Tf_dbgbtn::btn_okClick() {
    // Only marks the start as pending; the file is opened elsewhere.
    DebugLog.DebugStartPending = true;
    accept();
}
