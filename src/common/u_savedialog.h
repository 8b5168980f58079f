#pragma once

#include "common/recentfiles.h"

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

// A file dialog built from Qt's own widgets, so that tests and assistive tools
// see the same dialog on every desktop, and made on first use: building one reads
// its start directory and loads the style's pictures, which would cost every
// program start more than the window that owns it. It stands for the dialog
// wherever one is expected. Assign it before the first use; once made, the
// dialog belongs to the parent.
class FileDialogOnDemand {
public:
    enum class Purpose { Save, Open };

    FileDialogOnDemand() = default;
    FileDialogOnDemand(QWidget *parent, const char *name, Purpose purpose, const QString &title,
                       const QString &filter, const QString &suffix);

    QFileDialog *get();
    operator QFileDialog *() { return get(); }
    QFileDialog *operator->() { return get(); }
    // The dialog when it was made already, else nothing.
    QFileDialog *made() const { return dialog; }

private:
    QWidget *owner = nullptr;
    const char *dialogName = "";
    Purpose kind = Purpose::Save;
    QString caption, nameFilter, defaultSuffix;
    QFileDialog *dialog = nullptr;
};

// A save dialog; the suffix is added to a bare name.
FileDialogOnDemand NewSaveDialog(QWidget *parent, const char *name, const QString &title,
                                 const QString &filter, const QString &suffix);
// A dialog for choosing an existing file to open.
FileDialogOnDemand NewOpenDialog(QWidget *parent, const char *name, const QString &title,
                                 const QString &filter, const QString &suffix);

// Opens the dialog, for saving or opening alike, in the directory with the
// proposed name. The chosen file, or nothing when the operator cancelled or
// confirmed just the directory.
std::optional<QString> AskFilePath(QFileDialog *dialog, const QString &proposedName,
                                   const QString &directory);
// The same in BaseDir.
std::optional<QString> AskSavePath(QFileDialog *dialog, const QString &proposedName);

// Asks for an existing text file as AskFilePath does and reads it: its lines, or
// nothing when the operator cancelled or, after a message naming the file, when
// it cannot be read.
std::optional<QStringList> AskTextFileLines(QFileDialog *dialog, const QString &proposedName,
                                            const QString &directory);

// The name of the file chosen last time in the dialog when it carries the
// kind's extension, else of the kind's most recent file in the folder the
// dialog opens in, so that opening the same file again is one Enter away; else
// empty. The chosen file becomes the kind's most recent when the caller notes it.
QString OfferedAgain(QFileDialog *dialog, RecentKind kind, const QString &folder);
// Notes the file chosen in the dialog as the kind's most recent.
void NoteChosenFile(QFileDialog *dialog, RecentKind kind);
