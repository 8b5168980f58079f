/*
 * Modal plain-text editor for a whole command list. The caller hands lines in with setLines, which
 * clears the document's modified flag and the saved-here mark. After Accepted, the caller reads
 * lines back and asks leavesUnsavedList whether the result is in no file. Save writes the text as
 * typed to a chosen .sc2 file and clears both marks, and reject asks before typed changes are
 * dropped.
 */
#include "cmdlist/u_editsc2.h"

#include "cmdlist/listsaving.h"
#include "cmdlist/listshared.h"
#include "common/messages.h"
#include "common/recentfiles.h"
#include "common/shared.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "units/u_dialogparts.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_editsc2> f_editsc2(&MadeUnderMainWindow<Tf_editsc2>);

namespace {
constexpr int MemoFontPixels = 16;

// True when the operator answers Yes and lets the unsaved changes go; both reject and
// MayDropUnsavedList use it.
bool discardListChanges() {
    return Ask(MessageKind::Question, Answers::YesNo, "Question",
               "The list was changed and the changes are not saved.\n"
               "Discard them?");
}
} // namespace

Tf_editsc2::Tf_editsc2(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editsc2");
    setWindowTitle("Edit-Sarol2");
    setModal(true);
    resize(560, 480);

    mm_cmds = Named(new QPlainTextEdit, "mm_cmds");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(MemoFontPixels);
    mm_cmds->setFont(fixed);
    mm_cmds->setLineWrapMode(QPlainTextEdit::NoWrap);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");
    btn_save = Named(new QPushButton("&Save"), "btn_save");

    // The default suffix is the list extension without its leading dot.
    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "Sarol2-File save as", "Sarol2-Files (*.sc2)",
                                ListExtension.mid(1));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mm_cmds);
    layout->addLayout(ButtonRow({btn_save, btn_ok, btn_cancel}));

    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_save, &QPushButton::clicked, this, &Tf_editsc2::btn_saveClick);
}

void Tf_editsc2::setLines(const QStringList &lines) {
    // Lines are joined with newlines, and lines() splits on the same character, so each line comes
    // back as it went in; an empty list comes back as one empty line.
    mm_cmds->setPlainText(lines.join('\n'));
    mm_cmds->document()->setModified(false);
    savedHere = false;
}

bool Tf_editsc2::leavesUnsavedList(bool listWasUnsaved) const {
    // Example: a list handed over unsaved and then saved here, with no typing since, gives false.
    // The same list closed with Ok and no Save gives true.
    return mm_cmds->document()->isModified() || (listWasUnsaved && !savedHere);
}

// Cancel, Escape and the close box would drop what was typed since the list
// was filled in or saved; the operator says so first.
void Tf_editsc2::reject() {
    if (mm_cmds->document()->isModified() && !discardListChanges())
        return;
    QDialog::reject();
}

bool MayDropUnsavedList() {
    // Returns true at once when ListShared.UnsavedEdits is clear; only otherwise is the operator
    // asked.
    return !ListShared.UnsavedEdits || discardListChanges();
}

QStringList Tf_editsc2::lines() const {
    return mm_cmds->toPlainText().split('\n');
}

// The list file keeps its old name when the write fails.
void Tf_editsc2::btn_saveClick() {
    const auto chosen =
        AskFilePath(SaveDialog1, ProposedListName(ListShared.FileName), BasePath("sarol2"));
    if (!chosen)
        return;
    const QString path = WithListExtension(*chosen);
    QString error;
    if (WriteTextLines(path, lines(), &error)) {
        ListShared.FileName = path;
        mm_cmds->document()->setModified(false);
        savedHere = true;
        NoteRecentFile(RecentKind::CommandList, path);
    } else
        ShowMessage(MessageKind::Error, "Error:", path + "\n" + error);
}
