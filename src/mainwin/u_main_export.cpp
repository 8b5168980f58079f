/*
 * Runs the settings export and the settings download for the current axis. Both go through
 * runSettingsTransfer, which hands the work to the progress window's Run with the poll stopped,
 * and re-decides the poll afterwards only if the work ran. Inside each transfer, the hourglass and
 * progress window cover only the line-by-line exchange with the controller. Questions, file
 * dialogs and messages come before or after that scope. Export reads and checks a template, fills
 * it from the controller, then asks for a file. Download reads a file, checks it against the axis,
 * asks for confirmation and sends its command lines.
 */
#include "mainwin/u_main.h"

#include "common/messages.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "link/linkstate.h"
#include "transfer/downloadtarget.h"
#include "transfer/exportfill.h"
#include "transfer/exportline.h"
#include "transfer/settingsdownload.h"
#include "transfer/transferend.h"
#include "transfer/transferpaths.h"
#include "transfer/u_export_cfg.h"
#include "transfer/u_transferprogress.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSpinBox>
#include <QTimer>

namespace {
// The hourglass for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copies are deleted because each destructor pops one override cursor; a copy would pop it
    // twice.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The progress window for as long as the object lives; Escape in the main
// window stops the transfer too.
class ShownProgress {
public:
    ShownProgress(QAction *stop, const QString &target, int total) {
        f_transferprogress->Begin(target, total);
        // The connection is kept so the destructor can remove it. Otherwise Escape would keep
        // reaching the progress window after the transfer ends.
        escape = QObject::connect(stop, &QAction::triggered, f_transferprogress.get(),
                                  &Tf_transferprogress::RequestStop);
    }
    ~ShownProgress() {
        QObject::disconnect(escape);
        // The Escape link is cut before End, so a late Escape cannot reach a window that is
        // closing.
        f_transferprogress->End();
    }
    ShownProgress(const ShownProgress &) = delete;
    ShownProgress &operator=(const ShownProgress &) = delete;

    bool stopRequested() const { return f_transferprogress->StopRequested(); }
    void step(int done, int total) const { f_transferprogress->Step(done, total); }

private:
    QMetaObject::Connection escape;
};

// A template that cannot be read, or whose reply marks are broken, gives one
// message and no file.
std::optional<QStringList> ReadExportTemplate(const QString &path) {
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines) {
        ShowMessage(MessageKind::Error, "Error:", "Cannot read the export template " + path);
        return std::nullopt;
    }
    if (const auto bad = FindBadReplyMark(*lines)) {
        ShowMessage(MessageKind::Error, "Error:",
                    path + ", line " + QString::number(*bad + 1) +
                        ": \"&\" must be followed by a digit");
        return std::nullopt;
    }
    return lines;
}
} // namespace

void Tf_main::mi_readcfgClick() {
    // Polling resumes afterwards only if the current axis is present.
    ExecControllerDialog(f_export, PollingAfter::WhenAxisPresent);
}

void Tf_main::mi_exportClick() {
    runSettingsTransfer(QStringLiteral("settings export"), &Tf_main::exportSettings);
}

// The export and the download hold the link from start to end, their file
// dialogs included, so that nothing else starts in their waits.
void Tf_main::runSettingsTransfer(const QString &operation, void (Tf_main::*transfer)()) {
    // The lambda runs only if Run accepts the operation; when ran is false nothing happened, and
    // the poll is left as it was.
    const bool ran = f_transferprogress->Run(operation, [this, transfer] {
        // The poll stops only once the work actually starts.
        Timer1->stop();
        (this->*transfer)();
    });
    if (ran)
        PollWhenAxisPresent();
}

void Tf_main::exportSettings() {
    const auto templateLines = ReadExportTemplate(ExportTemplatePath(Link.ControllerDir));
    if (!templateLines)
        return;
    // The axis is read once, so the fill, the progress title and the file name all use the same
    // axis.
    const int axis = spe_axis->value();
    FilledExport filled;
    {
        const WaitCursor hourglass;
        const ShownProgress progress(mi_stop, "Export of axis " + QString::number(axis),
                                     int(templateLines->size()));
        filled =
            FillExportTemplate(*templateLines, axis,
                               {[&progress] { return progress.stopRequested(); },
                                [&progress](int line, int total) { progress.step(line, total); }});
    }
    // A stopped or failed fill writes no file and gives no further message here.
    if (filled.end != TransferEnd::Completed)
        return;
    // Unanswered lines only prompt a question; answering No drops the whole export.
    if (!filled.unanswered.isEmpty() &&
        !Ask(MessageKind::Warning, Answers::YesNo, "Warning:", ExportUnansweredQuestion(filled)))
        return;
    const QString serial =
        ExportFileSerial(filled.serialNumber, Link.Controller.traits, Link.SerialNumber, axis);
    const auto path = AskFilePath(SaveDialog1, serial + ".txt", ExportFolder(Link.ControllerDir));
    if (!path)
        return;
    QString error;
    // The backup is made first; if it fails, the file is not written. error carries the message of
    // whichever step failed. Only a successful write is noted as a recent file.
    if (!KeepBackup(*path, &error) || !WriteTextLines(*path, filled.lines, &error))
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
    else
        NoteRecentFile(RecentKind::Export, *path);
}

void Tf_main::mi_downloadClick() {
    runSettingsTransfer(QStringLiteral("settings download"), &Tf_main::downloadSettings);
}

void Tf_main::downloadSettings() {
    // The trial warning appears only for controllers whose traits mark the download as on trial.
    if (Link.Controller.traits.settingsDownloadOnTrial &&
        !Ask(MessageKind::Warning, Answers::OkCancel,
             "Warning:", "This feature is in teststatus!\rIt will take some time!"))
        return;
    // The shared open dialog gets its filter and suffix set again on each use.
    QFileDialog *dialog = OpenDialog1;
    dialog->setNameFilter("Text-Files (*.txt)");
    dialog->setDefaultSuffix("txt");
    const QString folder = ExportFolder(Link.Controller.shownWord());
    const std::optional<QStringList> lines =
        AskTextFileLines(dialog, OfferedAgain(dialog, RecentKind::Export, folder), folder);
    // A cancelled or unreadable file ends the download here with no summary.
    if (!lines)
        return;
    NoteChosenFile(dialog, RecentKind::Export);
    const int axis = spe_axis->value();
    const QString target = "axis " + QString::number(axis);
    const DownloadCheck check =
        CheckDownload(SettingsFileIdentity(*lines), {axis}, SettingsCommandLines(*lines),
                      "the settings file", true);
    if (ConfirmDownload(check, target) != DownloadGoAhead::Yes)
        return;
    SettingsDownloadResult result;
    {
        const WaitCursor hourglass;
        const ShownProgress progress(mi_stop, DownloadTargetText(check, target),
                                     int(SettingsCommandLines(*lines).size()));
        result =
            DownloadSettings(*lines, axis,
                             {[&progress] { return progress.stopRequested(); },
                              [&progress](int sent, int total) { progress.step(sent, total); }});
    }
    // The lines the controller did not confirm stay in the history.
    for (const UnconfirmedLine &line : result.unconfirmed)
        AddHistory(line.sent);
    // After a lost link no summary is shown; any unconfirmed lines are already in the history.
    if (result.end == TransferEnd::LinkLost)
        return;
    // The summary is an Information only when every line was confirmed; otherwise it is a Warning.
    const bool confirmed = result.unconfirmed.isEmpty();
    ShowMessage(confirmed ? MessageKind::Information : MessageKind::Warning,
                confirmed ? "Information:" : "Warning:", SettingsDownloadSummary(result));
}
