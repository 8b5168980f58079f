#include "mainwin/u_main.h"

#include "common/messages.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "link/linkfamily.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "transfer/exportline.h"
#include "transfer/settingsdownload.h"
#include "transfer/transferend.h"
#include "transfer/transferpaths.h"
#include "transfer/u_export_cfg.h"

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
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

struct Export {
    QStringList lines;
    QString serialNumber;
    bool linkLost = false;
};

// Fills the template from the axis, line by line; nothing more is asked once
// the link is gone.
Export FillExportTemplate(const QStringList &templateLines, int axis) {
    Export filled;
    for (const QString &line : templateLines) {
        const ExportedLine exported = ProcessExportLine(line, axis, AskExportQuery);
        if (LinkUnusable()) {
            filled.linkLost = true;
            break;
        }
        filled.lines << exported.text;
        if (!exported.serialNumber.isEmpty())
            filled.serialNumber = exported.serialNumber;
    }
    return filled;
}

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
    ExecControllerDialog(f_export, PollingAfter::WhenAxisPresent);
}

void Tf_main::mi_exportClick() {
    runSettingsTransfer(QStringLiteral("settings export"), &Tf_main::exportSettings);
}

// The export and the download hold the link from start to end, their file
// dialogs included, so that nothing else starts in their waits.
void Tf_main::runSettingsTransfer(const QString &operation, void (Tf_main::*transfer)()) {
    const auto hold = TakeLink(operation);
    if (!hold)
        return;
    Timer1->stop();
    (this->*transfer)();
    PollWhenAxisPresent();
}

void Tf_main::exportSettings() {
    Export filled;
    {
        const WaitCursor hourglass;
        const auto templateLines = ReadExportTemplate(ExportTemplatePath(Link.ControllerDir));
        if (!templateLines)
            return;
        filled = FillExportTemplate(*templateLines, spe_axis->value());
    }
    if (filled.linkLost) {
        EndLinkIfLost();
        return;
    }
    const QString serial = ExportFileSerial(filled.serialNumber, Link.ControllerType,
                                            Link.SerialNumber, Link.CurrentAxis);
    const auto path = AskFilePath(SaveDialog1, serial + ".txt", ExportFolder(Link.ControllerDir));
    if (!path)
        return;
    QString error;
    if (!KeepBackup(*path, &error) || !WriteTextLines(*path, filled.lines, &error))
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
    else
        NoteRecentFile(RecentKind::Export, *path);
}

void Tf_main::mi_downloadClick() {
    runSettingsTransfer(QStringLiteral("settings download"), &Tf_main::downloadSettings);
}

void Tf_main::downloadSettings() {
    if (LinkIsOrvan() && !Ask(MessageKind::Warning, Answers::OkCancel, "Warning:",
                              "This feature is in teststatus!\rIt will take some time!"))
        return;
    QFileDialog *dialog = OpenDialog1;
    dialog->setNameFilter("Text-Files (*.txt)");
    dialog->setDefaultSuffix("txt");
    const QString folder = ExportFolder(Link.ControllerType);
    const std::optional<QStringList> lines =
        AskTextFileLines(dialog, OfferedAgain(dialog, RecentKind::Export, folder), folder);
    if (!lines)
        return;
    NoteChosenFile(dialog, RecentKind::Export);
    // Escape is the program's stop: it also ends the download between lines.
    bool stopRequested = false;
    const QMetaObject::Connection escape =
        connect(mi_stop, &QAction::triggered, this, [&stopRequested] { stopRequested = true; });
    TransferEnd end = TransferEnd::Completed;
    {
        const WaitCursor hourglass;
        end = DownloadSettings(*lines, spe_axis->text(),
                               {[&stopRequested] { return stopRequested; },
                                [this](const QString &line) { AddHistory(line); }});
    }
    disconnect(escape);
    if (end == TransferEnd::LinkLost)
        EndLinkIfLost();
}
