#include "common/u_savedialog.h"

#include "common/shared.h"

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
