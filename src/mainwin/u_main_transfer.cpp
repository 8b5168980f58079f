#include "mainwin/u_main.h"

#include "common/eventwait.h"
#include "common/messages.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/pollpause.h"
#include "transfer/transferpaths.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transfer/u_export_cfg.h"
#include "transfer/u_transferprogress.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QSpinBox>

namespace {
// Lets the menu close before the dialog talks to the controller.
constexpr int MenuSettleMs = 50;

// The item is off while its dialog runs, so its shortcut cannot open the dialog a
// second time. A link lost meanwhile leaves it to the control-state rule.
void GiveBack(Tf_main *window, QAction *item) {
    item->setEnabled(true);
    if (!Link.Connected)
        window->RefreshControls();
}
} // namespace

void Tf_main::connectTransferMenu() {
    OpenDialog1 = NewOpenDialog(this, "OpenDialog1", "File open", CloneFilter, "ccf");
    connect(mi_crclone, &QAction::triggered, this, &Tf_main::mi_crcloneClick);
    connect(mi_dlclone, &QAction::triggered, this, &Tf_main::mi_dlcloneClick);
    connect(mi_readcfg, &QAction::triggered, this, &Tf_main::mi_readcfgClick);
    connect(mi_export, &QAction::triggered, this, &Tf_main::mi_exportClick);
    connect(mi_download, &QAction::triggered, this, &Tf_main::mi_downloadClick);
    endLinkWhenLost(f_mkclone);
    endLinkWhenLost(f_dlclone);
    endLinkWhenLost(f_export);
    endLinkWhenLost(f_transferprogress);
}

void Tf_main::mi_crcloneClick() {
    if (LinkHeld())
        return;
    mi_crclone->setEnabled(false);
    WaitProcessingEvents(MenuSettleMs);
    const bool opens = !LinkHeld();
    ExecControllerDialog(f_mkclone, PollingAfter::AsFound);
    cloneCreationSinceScan = cloneCreationSinceScan || opens;
    GiveBack(this, mi_crclone);
}

bool Tf_main::axesMayDiffer() const {
    return Link.MixedControllers || cloneCreationSinceScan;
}

// Until the next scan the axes may differ, so the axis is asked which folder
// its clones belong in; the question and its reply go to the history.
QString Tf_main::cloneFolderToOffer() {
    if (!axesMayDiffer() || !Link.Controller.traits.clonesPerAxisType())
        return CloneFolder(Link.Controller.shownWord());
    const std::optional<Answer> identify =
        ExecCommand(spe_axis->text() + " nidentify", CommandEdit::None);
    const QString folder = identify && *identify ? FamilyFolderOf(identify->text()) : QString();
    return folder.isEmpty() ? OpenDialog1->directory().path() : CloneFolder(folder);
}

void Tf_main::mi_dlcloneClick() {
    if (LinkHeld())
        return;
    mi_dlclone->setEnabled(false);
    {
        PollPause pause(Timer1);
        CloseSpeedModeWindow();
        const QString folder = cloneFolderToOffer();
        QFileDialog *dialog = OpenDialog1;
        dialog->setNameFilter(CloneFilter);
        dialog->setDefaultSuffix("ccf");
        if (const auto lines =
                AskTextFileLines(dialog, OfferedAgain(dialog, RecentKind::Clone, folder), folder)) {
            NoteChosenFile(dialog, RecentKind::Clone);
            f_dlclone->LoadLines(*lines, axesMayDiffer());
            f_dlclone->exec();
            ShowScaleFactor();
        }
    }
    GiveBack(this, mi_dlclone);
}
