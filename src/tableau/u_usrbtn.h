#pragma once

#include "common/u_formdialog.h"
#include "common/u_savedialog.h"

#include "common/u_windowondemand.h"
#include "poll/pollcycle.h"

#include <array>

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

// Nine operator-defined command buttons beside the state of one axis. The
// definitions live in UserTableau; the window shows them, fires them and keeps
// them disabled while any axis moves.
class Tf_usrbtn : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_usrbtn(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose() override;
    // Escape stops every axis instead of closing the window; true when the key was used.
    bool FormShortCut(int key);
    // A click on button number (1..9): edited in edit mode, fired otherwise.
    void usrbtnClick(int number);
    void btn_stopClick();
    void btn_saveClick();
    void btn_loadClick();
    // Reads a tableau file into the definitions and shows it.
    void LoadTableau(const QString &path);
    // Edits not saved are offered a save first; false when the operator chose
    // to save and the save did not happen (the definitions must stay).
    bool offerToSaveEdits();
    void chb_editChange();
    void chb_showhintChange();
    void spe_axisChange();
    void Timer1Timer();

    void ApplyButton(int number);
    void FireButton(int number);
    void EditButton(int number);
    // Follows the motion state, but only once a tableau file was loaded.
    void SetButtonsEnabled(bool enable);
    void ApplyEditMode();

    std::array<QToolButton *, 10> usrbtn{}; // usrbtn[1] .. usrbtn[9]; index 0 unused
    QPushButton *btn_stop, *btn_load, *btn_save, *btn_close;
    QCheckBox *chb_edit, *chb_showhint;
    QLabel *lb_pos, *lb_unit, *lb_e1, *lb_e2, *lb_move;
    QSpinBox *spe_axis;
    QTimer *Timer1;
    FileDialogOnDemand OpenDialog1, SaveDialog1;

protected:
    bool FormCloseQuery() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLayout *buildButtonGrid();
    QLayout *buildAxisPanel();
    QLayout *buildCommands();
    QList<QWidget *> hintedWidgets() const;
    bool pollPosition();
    bool pollSwitches();
    bool pollStatus();
    void reopenLastTableau();

    PollCycle pollCycle;
    bool unsavedEdits = false; // a definition changed since the last save or load
};

extern WindowOnDemand<Tf_usrbtn> f_usrbtn;
