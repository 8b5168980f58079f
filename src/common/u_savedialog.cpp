#include "common/u_savedialog.h"

#include "common/shared.h"

#include <QFileDialog>
#include <QFileInfo>

QFileDialog *NewSaveDialog(QWidget *parent, const char *name, const QString &title,
                           const QString &filter, const QString &suffix) {
    auto *dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

std::optional<QString> AskSavePath(QFileDialog *dialog, const QString &proposedName) {
    dialog->setDirectory(BaseDir);
    dialog->selectFile(proposedName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().first();
    if (QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}
