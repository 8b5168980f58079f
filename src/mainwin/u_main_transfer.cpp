#include "mainwin/u_main.h"

#include "common/eventwait.h"
#include "transfer/u_createclone.h"

#include <QAction>
#include <QFileDialog>

namespace {
// Lets the menu close before the dialog talks to the controller.
constexpr int MenuSettleMs = 50;
} // namespace

void Tf_main::connectTransferMenu() {
    OpenDialog1 = new QFileDialog(this, "File open");
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);

    connect(mi_crclone, &QAction::triggered, this, &Tf_main::mi_crcloneClick);
    connect(mi_dlclone, &QAction::triggered, this, &Tf_main::mi_dlcloneClick);
    connect(mi_readcfg, &QAction::triggered, this, &Tf_main::mi_readcfgClick);
    connect(mi_export, &QAction::triggered, this, &Tf_main::mi_exportClick);
    connect(mi_download, &QAction::triggered, this, &Tf_main::mi_downloadClick);
}

// The item stays off while its dialog runs, so its shortcut cannot open the
// dialog a second time.
void Tf_main::mi_crcloneClick() {
    mi_crclone->setEnabled(false);
    WaitProcessingEvents(MenuSettleMs);
    ExecControllerDialog(f_mkclone, PollingAfter::AsFound);
    mi_crclone->setEnabled(true);
    if (!Link.Connected)
        RefreshControls();
}

void Tf_main::mi_dlcloneClick() {}
void Tf_main::mi_readcfgClick() {}
void Tf_main::mi_exportClick() {}
void Tf_main::mi_downloadClick() {}
