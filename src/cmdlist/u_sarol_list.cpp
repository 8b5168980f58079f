/*
 * Loads and edits the command list of the Sarol window. OpenList and the editors replace
 * executor.lines; NormalizeList then rewrites each line, and showList hands the whole list to the
 * model while keeping the executor's current line selected. ListShared records the file name and
 * whether the list has edits that no file holds. The history popup either clears the history or
 * saves it.
 */
#include "cmdlist/u_sarol.h"

#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "cmdlist/listshared.h"
#include "cmdlist/u_editline.h"
#include "cmdlist/u_editsc2.h"
#include "common/recentfiles.h"
#include "common/shared.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "link/linkoperation.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QStringListModel>

namespace {
// A very long list still lets the window repaint and Stop work while it is read.
constexpr int LinesBetweenEvents = 4096;

// Lists and saved histories live in BaseDir/sarol2.
std::optional<QString> chosenFile(QFileDialog *dialog) {
    return AskFilePath(dialog, QString(), BasePath("sarol2"));
}
} // namespace

void Tf_sarol::NormalizeList() {
    // Edits the executor's own list in place.
    QStringList &lines = executor.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % LinesBetweenEvents == 0)
            QCoreApplication::processEvents();
        lines[i] = NormalizeListLine(lines[i]);
    }
    showList();
}

// The model takes the list whole; the selection follows the current line.
void Tf_sarol::showList() {
    // The flag keeps any current-row change caused by the model reset out of lbx_cmdsClick.
    selecting = true;
    cmdsModel->setStringList(executor.lines);
    selecting = false;
    selectLine(executor.state.currentLine);
}

void Tf_sarol::btn_openClick() {
    // Opens only a path that exists; a cancelled dialog gives no path.
    if (const auto path = chosenFile(OpenDialog1); path && QFileInfo::exists(*path))
        OpenList(*path);
}

bool Tf_sarol::OpenList(const QString &path) {
    const auto file = ReadListFile(path);
    if (!file) {
        AddListHistory("Cannot read " + path);
        return false;
    }
    ListShared.FileName = path;
    ListShared.NeverLoaded = false;
    ListShared.UnsavedEdits = false;
    NoteRecentFile(RecentKind::CommandList, path);
    executor.lines = file->lines;
    // The end marker follows the file's lines; btn_editClick hands the editor the list without it.
    executor.lines << ListEndMarker;
    executor.state.currentLine = 0;
    NormalizeList();
    executor.state.loopCount = ScanCycles(executor.lines, executor.state.loopCount);
    showCaption();
    showFreshLoopCount();
    if (file->cutLines > 0)
        AddListHistory(QString("%1 lines longer than %2 characters were cut")
                           .arg(file->cutLines)
                           .arg(MaxListLineChars));
    UpdateListButtons();
    return true;
}

// The first opening in a run shows the list used last; nothing runs by itself.
void Tf_sarol::reopenLastList() {
    // Returns unless nothing was opened or edited in this run and the list is empty; OpenList and
    // btn_editClick clear NeverLoaded.
    if (!ListShared.NeverLoaded || !executor.lines.isEmpty())
        return;
    if (const QStringList recent = RecentFiles(RecentKind::CommandList); !recent.isEmpty())
        OpenList(recent.first());
}

void Tf_sarol::btn_editClick() {
    // Hands over every line except the last one, the end marker; qMax keeps the count at zero for
    // an empty list. For example, 5 lines give the first 4.
    f_editsc2->setLines(executor.lines.mid(0, qMax(0, executor.lines.size() - 1)));
    if (f_editsc2->exec() == QDialog::Accepted) {
        executor.lines = ListFromEditor(f_editsc2->lines(), executor.state.loopCount);
        // Passes the old flag in, so a list that was unsaved stays unsaved unless the editor saved
        // it.
        ListShared.UnsavedEdits = f_editsc2->leavesUnsavedList(ListShared.UnsavedEdits);
    } else if (executor.lines.isEmpty())
        executor.lines << ListEndMarker;
    showFreshLoopCount();
    executor.state.currentLine = 0;
    NormalizeList();
    showCaption();
    UpdateListButtons();
    ListShared.NeverLoaded = false;
}

void Tf_sarol::lbx_cmdsDblClick() {
    if (executor.lines.size() <= 1)
        return;
    const int line = selectedLine();
    // Lines from lastLine() on cannot be edited, and -1 for no current row fails the test as well.
    const bool editable = line >= 0 && line < executor.lastLine();
    // A run holds the link until its loop has ended, Stop or no Stop.
    if (!LinkHeld() && editable) {
        ListShared.LineEditBuffer = executor.lines[line];
        if (f_editline->exec() == QDialog::Accepted) {
            const QString edited = CleanListLine(ListShared.LineEditBuffer);
            // Only a real change marks the list unsaved, and |= never clears a flag set earlier.
            ListShared.UnsavedEdits |= edited != executor.lines[line];
            executor.lines[line] = edited;
        }
    }
    NormalizeList();
    // After normalizing, an edited cycles line sets the loop count and restarts the pass count.
    if (editable && IsCyclesLine(executor.lines[line])) {
        executor.state.loopCount = CyclesOf(executor.lines[line]);
        showFreshLoopCount();
    }
}

void Tf_sarol::MenuItem1Click() {
    hist.clear();
    lbx_hist->clear();
}

// A saved history can be opened again as a list.
void Tf_sarol::MenuItem2Click() {
    const auto path = chosenFile(SaveDialog1);
    QString error;
    if (path && !WriteTextLines(*path, hist.lines(), &error))
        AddListHistory("Cannot save " + *path + ": " + error);
}
