#pragma once

#include "common/u_savedialog.h"
#include "common/u_windowondemand.h"
#include <QDialog>
#include <QStringList>

class QFileDialog;
class QPlainTextEdit;
class QPushButton;

// Edits a whole command list as plain text; Save writes the text as typed.
class Tf_editsc2 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editsc2(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const;
    // Whether the list the editor returns is in no file: typed into since its
    // last Save, or handed over unsaved and not saved here.
    bool leavesUnsavedList(bool listWasUnsaved) const;

    void btn_saveClick();

    QPlainTextEdit *mm_cmds;
    QPushButton *btn_ok, *btn_cancel, *btn_save;
    FileDialogOnDemand SaveDialog1;

public slots:
    // Asks before typed changes that were not saved are dropped.
    void reject() override;

private:
    bool savedHere = false; // since the lines were handed over
};

extern WindowOnDemand<Tf_editsc2> f_editsc2;

// Before the program drops a list whose edits no file has, the editor's own
// question; true when there is none or the operator lets them go.
bool MayDropUnsavedList();
