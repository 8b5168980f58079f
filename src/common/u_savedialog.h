#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

// A save dialog built from Qt's own widgets, so that tests and assistive tools
// see the same dialog on every desktop. The suffix is added to a bare name.
QFileDialog *NewSaveDialog(QWidget *parent, const char *name, const QString &title,
                           const QString &filter, const QString &suffix);
// The same for choosing an existing file to open.
QFileDialog *NewOpenDialog(QWidget *parent, const char *name, const QString &title,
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
// extension, so that opening the same file again is one Enter away; else empty.
QString OfferedAgain(QFileDialog *dialog, const QString &extension);
