/*
 * Declares the command-list window, which privately implements ListRunView so that its
 * ListExecutor member can drive the display. The executor calls back to select lines, show the
 * loop text, the motion lamp and the axis position, add history, and hold in the pause or delay
 * dialog. The window's handlers forward buttons and clicks to the executor. The executor owns the
 * lines and the run state; the window keeps the history and the selecting flag.
 */
#pragma once

#include "common/u_savedialog.h"

#include "cmdlist/listexecutor.h"
#include "common/history.h"
#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QStringListModel;
class QTimer;

// Loads a command list and runs it line by line against the controllers, each
// line after the motion of the one before has ended. Modal; the main window's
// polling is off meanwhile and this window shows one axis itself.
class Tf_sarol : public TFormDialog, private ListRunView {
    Q_OBJECT
public:
    explicit Tf_sarol(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose() override;
    void btn_startClick();
    void btn_pauseClick();
    void btn_stopClick();
    void btn_topClick();
    void btn_prevClick();
    void btn_nextClick();
    void btn_bottomClick();
    void btn_closeClick();
    void btn_openClick();
    void btn_editClick();
    void lbx_cmdsClick();
    void lbx_cmdsDblClick();
    void ed_loopEditingDone();
    void spe_axisChange();
    bool spe_axisKeyDown(int key);
    void Timer1Timer();
    void MenuItem1Click();
    void MenuItem2Click();

    // Replaces the list with the file's lines; false when it cannot be read.
    bool OpenList(const QString &path);
    void AddListHistory(const QString &text);
    void NormalizeList();
    void ShowAxisPosition();
    void UpdateListButtons();
    int selectedLine() const;
    // Read-only access to the history kept alongside lbx_hist.
    const CommandHistory &history() const { return hist; }

    // Takes this window as its ListRunView. It is constructed before the constructor body creates
    // the widgets that the callbacks use.
    ListExecutor executor{*this};

    QListView *lbx_cmds;
    QStringListModel *cmdsModel;
    QListWidget *lbx_hist;
    QMenu *PopupMenu1;
    QAction *MenuItem1, *MenuItem2;
    QGroupBox *gbx_axis, *gbx_loop;
    QLabel *lb_pos, *lb_unit, *lb_move, *lb_loopcnt;
    QSpinBox *spe_axis;
    QLineEdit *ed_loop;
    QPushButton *btn_start, *btn_pause, *btn_top, *btn_prev, *btn_next, *btn_bottom, *btn_stop;
    QPushButton *btn_edit, *btn_open, *btn_close;
    QTimer *Timer1;
    FileDialogOnDemand OpenDialog1, SaveDialog1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildList();
    void buildAxisGroup();
    void buildLoopGroup();
    QLayout *buildRunButtons();
    void connectHandlers();
    void showList();
    void setAxisRange();
    void showCaption();
    void reopenLastList();
    void showLoopCount();
    void showFreshLoopCount();
    void showAxisLabels();
    // The seven run buttons, in the order FormShow paints them.
    QList<QPushButton *> runButtons() const {
        return {btn_start, btn_pause, btn_top, btn_prev, btn_next, btn_bottom, btn_stop};
    }

    // what the executor shows
    void updateButtons() override { UpdateListButtons(); }
    void selectLine(int line) override;
    void showLoop(const QString &text) override;
    void addHistory(const QString &text) override { AddListHistory(text); }
    void showMotion(MotionLamp lamp) override;
    void showAxisPosition() override { ShowAxisPosition(); }
    // Both return ListShared.DialogStop after the modal dialog closes; true means the list stops.
    bool holdForPause() override;
    bool holdForDelay(int seconds) override;

    CommandHistory hist;
    // Set while the window itself moves the selection, so lbx_cmdsClick does not pass that move to
    // the executor as an operator click.
    bool selecting = false;
};

extern WindowOnDemand<Tf_sarol> f_sarol;
