/*
 * Makes file dialogs lazily through FileDialogOnDemand and asks them for a path. AskFilePath sets
 * the directory and proposed name, runs the dialog modally and returns the first selected file;
 * AskSavePath and AskTextFileLines build on it. Afterwards, OfferedAgain and NoteChosenFile read
 * the same dialog's last selection, either to propose a name next time or to record it as recent.
 */
#include "common/u_savedialog.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/textfile.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// The name field's completion list is a pop-up window of its own. Enter
// accepts the dialog while the list shows, and the list would outlive the
// dialog, which is only hidden for the next use: it would then swallow the
// operator's next click anywhere in the program.
void closeCompletions(QFileDialog *dialog) {
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    }
}
} // namespace

FileDialogOnDemand::FileDialogOnDemand(QWidget *parent, const char *name, Purpose purpose,
                                       const QString &title, const QString &filter,
                                       const QString &suffix)
    : owner(parent), dialogName(name), kind(purpose), caption(title), nameFilter(filter),
      defaultSuffix(suffix) {}

QFileDialog *FileDialogOnDemand::get() {
    // A second call returns the same dialog, so its settings and last selection carry over between
    // uses.
    if (dialog)
        return dialog;
    dialog = new QFileDialog(owner, caption, QString(), nameFilter);
    dialog->setObjectName(dialogName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDefaultSuffix(defaultSuffix);
    if (kind == Purpose::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Open dialogs accept only an existing file; save dialogs keep Qt's default file mode, so
        // a new name is allowed.
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
    }
    return dialog;
}

FileDialogOnDemand NewSaveDialog(QWidget *parent, const char *name, const QString &title,
                                 const QString &filter, const QString &suffix) {
    return {parent, name, FileDialogOnDemand::Purpose::Save, title, filter, suffix};
}

FileDialogOnDemand NewOpenDialog(QWidget *parent, const char *name, const QString &title,
                                 const QString &filter, const QString &suffix) {
    return {parent, name, FileDialogOnDemand::Purpose::Open, title, filter, suffix};
}

std::optional<QString> AskSavePath(QFileDialog *dialog, const QString &proposedName) {
    return AskFilePath(dialog, proposedName, BaseDir);
}

std::optional<QString> AskFilePath(QFileDialog *dialog, const QString &proposedName,
                                   const QString &directory) {
    dialog->setDirectory(directory);
    dialog->selectFile(proposedName);
    const int result = dialog->exec();
    // The completions are hidden right after exec and before any early return, so the list also
    // closes on cancel.
    closeCompletions(dialog);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().first();
    if (QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}

std::optional<QStringList> AskTextFileLines(QFileDialog *dialog, const QString &proposedName,
                                            const QString &directory) {
    const std::optional<QString> path = AskFilePath(dialog, proposedName, directory);
    // A path that is not an existing regular file, such as a new name typed into a save dialog,
    // yields nothing and shows no message.
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    std::optional<QStringList> lines = ReadTextLines(*path);
    if (!lines)
        ShowMessage(MessageKind::Error, "Error:", "Cannot read " + *path);
    return lines;
}

QString OfferedAgain(QFileDialog *dialog, RecentKind kind, const QString &folder) {
    // The name alone, so that the folder offered next is the one shown.
    const QString chosen = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    // An empty selection gives an empty name, which never contains the extension, so it falls
    // through to the recent file in the folder.
    if (chosen.contains('.' + RecentExtension(kind)))
        return chosen;
    return RecentNameIn(kind, folder);
}

void NoteChosenFile(QFileDialog *dialog, RecentKind kind) {
    // An empty first selection notes nothing.
    if (const QString chosen = dialog->selectedFiles().value(0); !chosen.isEmpty())
        NoteRecentFile(kind, chosen);
}
