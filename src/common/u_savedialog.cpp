#include "common/u_savedialog.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/textfile.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
QFileDialog *newDialog(QWidget *parent, const char *name, const QString &title,
                       const QString &filter, const QString &suffix, QFileDialog::AcceptMode mode) {
    auto *dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}
} // namespace

QFileDialog *NewSaveDialog(QWidget *parent, const char *name, const QString &title,
                           const QString &filter, const QString &suffix) {
    return newDialog(parent, name, title, filter, suffix, QFileDialog::AcceptSave);
}

QFileDialog *NewOpenDialog(QWidget *parent, const char *name, const QString &title,
                           const QString &filter, const QString &suffix) {
    QFileDialog *dialog = newDialog(parent, name, title, filter, suffix, QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

std::optional<QString> AskSavePath(QFileDialog *dialog, const QString &proposedName) {
    return AskFilePath(dialog, proposedName, BaseDir);
}

std::optional<QString> AskFilePath(QFileDialog *dialog, const QString &proposedName,
                                   const QString &directory) {
    dialog->setDirectory(directory);
    dialog->selectFile(proposedName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().first();
    if (QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}

std::optional<QStringList> AskTextFileLines(QFileDialog *dialog, const QString &proposedName,
                                            const QString &directory) {
    const std::optional<QString> path = AskFilePath(dialog, proposedName, directory);
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    std::optional<QStringList> lines = ReadTextLines(*path);
    if (!lines)
        ShowMessage(MessageKind::Error, "Error:", "Cannot read " + *path);
    return lines;
}

QString OfferedAgain(QFileDialog *dialog, const QString &extension) {
    // The name alone, so that the folder offered next is the one shown.
    const QString chosen = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    return chosen.contains('.' + extension) ? chosen : QString();
}
