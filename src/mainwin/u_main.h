#pragma once

#include "common/history.h"
#include "common/u_savedialog.h"
#include "common/u_windowondemand.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "mainwin/scalelayout.h"
#include "poll/pollcycle.h"

#include <QMainWindow>
#include <optional>

enum class AxisButton;
struct AxisErrorView;
struct CheckedCommand;
struct ProgramSettings;
class QAction;
class QDialog;
class TUnitMenu;
class QCheckBox;
class QDoubleSpinBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;

// The edit a command was typed in, which ExecCommand leaves selected for the
// next one; the command line also shows the line as it was sent. The axis
// buttons and the program's own commands come from no edit.
enum class CommandEdit {
    None,
    CommandLine, // ed_command
    Calculator,  // the multiple-axes calculator's ed_rbbtcmd
};

// How the polling timer comes back after a dialog that talks to the controllers.
enum class PollingAfter {
    AsFound,         // as it was before the dialog (while still connected)
    WhenAxisPresent, // on exactly when connected and the current axis is present
};

// The hint of the menu entry and the tool button that open the command-list window.
inline const QString OpenListHint = QStringLiteral("Exec Sarol2 commands lists");

// The terminal window: menus, tool buttons, command line, history and the
// status panel. Its close ends the program.
class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_main(QWidget *parent = nullptr);
    ~Tf_main() override;

    void FormCreate();
    void FormShow();
    // Asks before the close drops unsaved edits or leaves work running; false
    // keeps the program open.
    bool FormCloseQuery();
    void FormClose();
    void FormResize();

    // Every dialog that takes over the controllers opens through these: the
    // polling timer is off and the speed-mode window closed while it runs.
    void CloseSpeedModeWindow();
    int ExecControllerDialog(QDialog *dialog, PollingAfter after);
    // The polling timer on exactly when connected and the current axis is present.
    void PollWhenAxisPresent();
    // The parameter dialogs' launch: the stop character and "Ctrl+c" in the
    // history first, the polling timer back as found.
    int ExecParameterDialog(QDialog *dialog);
    // The user tableau: it polls on its own while it is open.
    void mi_usrtableauClick();

    // menu "Config": the parameter dialogs
    void mi_dynpClick();
    void mi_stageClick();
    void mi_cloopClick();
    void mi_powerupClick();
    void mi_usrvarClick();

    void mi_closeClick();
    // "Recent Files": the command lists and tableaux used last, opened in their windows.
    void mi_recentShow();
    void openRecentList(const QString &path);
    void openRecentTableau(const QString &path);
    void mi_opensc2Click();
    void mi_sc2helpClick();
    void mi_portClick();
    void mi_debugClick();
    void cbx_debugChange();

    void mi_connectClick();
    void btn_rescanClick();
    void mi_discnntClick();
    // When the transport reports the link gone, ends it as Disconnect does and
    // says once, in a message, which device or address was lost; true then. Every
    // window whose exchange failed asks this before it goes on.
    bool EndLinkIfLost();
    // Derives the enabled and visible state of the window's items from the link
    // state; run after every change of link, axis or motion state.
    void RefreshControls();
    void AskUnknownController();

    // The one routine that sends a line on the operator's behalf. The answer
    // when the command table gives the command a reply and the line went out.
    std::optional<Answer> ExecCommand(QString line, CommandEdit typedIn);
    void AddHistory(const QString &text);
    void btn_exeClick();
    void ed_commandKeyPress();
    bool ed_commandKeyDown(int key);
    void lbx_histDblClick();
    void pmi_clearClick();
    void pmi_saveClick();
    const CommandHistory &history() const { return hist; }

    void mi_savecfgClick();
    void mi_ws_stddClick();
    void mi_ws_cmClick();
    void mi_ws_saveClick();
    void mi_settingsClick();
    void mi_showhintsClick();
    void ApplyShowHints();
    void ScaleLayout();
    void mi_scalefactorClick();
    void mi_systemunitsClick();
    void mi_editincClick();
    void mi_calcClick();
    void spe_axisChange();
    bool spe_axisKeyDown(int key);
    void ShowScaleFactor();
    void mi_aliveClick();

    // configuration transfer
    void mi_crcloneClick();
    void mi_dlcloneClick();
    void mi_readcfgClick();
    void mi_exportClick();
    void mi_downloadClick();

    // information dialogs and the encoder diagnostics
    void mi_aboutClick();
    void mi_licenseClick();
    void mi_thanksClick();
    void mi_updateClick();
    void mi_optionsClick();
    void mi_cldiagClick();

    // speed mode and hand-wheel mode
    void btn_speedmodeClick();
    void ed_spd_stpsChange();
    void mi_wheelClick();

    // status poll
    void Timer1Timer();
    // One poll step on the selector's axis, its reading shown on the panel;
    // false when the axis did not answer usably.
    bool PollAndShowPosition();
    bool PollAndShowStatus();
    bool PollAndShowSwitches();
    void lb_clerrDblClick();

    // axis buttons
    void btn_nmClick();
    void btn_nr_negClick();
    void btn_nr_posClick();
    void btn_ncalClick();
    void btn_nrmClick();
    void btn_gohomeClick();
    void btn_def_homeClick();
    void btn_nsaveClick();
    void btn_resetClick();
    void btn_cfClick();
    void btn_stopallClick();
    void mi_stopClick();
    void speedModeClosed();

    // multiple axes
    void chg_axisItemClick();
    void btn_selClick();
    void btn_invClick();
    void btn_deselClick();
    void btn_rbbtClick();
    void ed_rbbtcmdKeyPress();

    // menu "&File"
    QAction *mi_opensc2, *mi_usrtableau, *mi_close;
    QMenu *mi_recent;
    // menu "Communication"
    QAction *mi_port, *mi_connect, *mi_discnnt, *mi_rescan;
    // menu "&SMC"
    QAction *mi_readcfg, *mi_download, *mi_export, *mi_stop, *mi_stop_old;
    // menu "Spe&cial"
    QAction *mi_update, *mi_options, *mi_crclone, *mi_dlclone, *mi_cldiag, *mi_wheel;
    // menu "Config"
    QAction *mi_dynp, *mi_stage, *mi_cloop, *mi_powerup, *mi_usrvar;
    // menu "Program"
    QMenu *mi_settings;
    QAction *mi_scalefactor, *mi_systemunits, *mi_editinc, *mi_showhints, *mi_alive, *mi_debug;
    QAction *mi_ws_stdd, *mi_ws_cm, *mi_ws_cs, *mi_ws_save, *mi_savecfg;
    // menu "&Help"
    QAction *mi_sc2help, *mi_calc, *mi_license, *mi_thanks, *mi_about;

    QPushButton *btn_connect, *btn_disconnect, *btn_rescan, *btn_sc2, *btn_utb, *btn_close;

    QListWidget *lbx_hist;
    QLineEdit *ed_command;
    QPushButton *btn_exe;
    QCheckBox *cbx_direct;
    QCheckBox *cbx_debug;
    QMenu *PopupMenu1;
    QAction *pmi_clear, *pmi_save;
    FileDialogOnDemand SaveDialog1, OpenDialog1;

    // status panel
    QFrame *Panel1;
    QSpinBox *spe_axis;
    QLabel *lb_pos, *lb_unit, *lb_E1, *lb_E2, *lb_clwdw, *lb_move, *lb_clerr, *lb_alive;
    QPushButton *btn_cf;
    QDoubleSpinBox *fle_target;
    QPushButton *btn_nm, *btn_nr_neg, *btn_nr_pos, *btn_ncal, *btn_nrm, *btn_gohome, *btn_def_home,
        *btn_nsave, *btn_reset, *btn_stopall;
    QLabel *lb_sd, *lb_available, *lb_scalefac;
    TUnitMenu *PopupMenu2;

    // multiple axes
    QGroupBox *gbx_multi_axis;
    QGroupBox *chg_axis;
    QCheckBox *chg_axis_item[16];
    QPushButton *btn_sel, *btn_inv, *btn_desel, *btn_rbbt;
    QLineEdit *ed_rbbtcmd;

    // speed mode
    QGroupBox *gbx_spdmd;
    QLineEdit *ed_spd_stps;
    QPushButton *btn_speedmode;

    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildToolButtons(QWidget *central);
    void buildTerminal(QWidget *central);
    void buildPanel(QWidget *central);
    void buildMultiAxis(QWidget *central);
    void buildSpeedGroup(QWidget *central);
    void connectParameterMenu();
    // A window that finds the link gone leaves ending it to the main window.
    template <class Window> void endLinkWhenLost(WindowOnDemand<Window> &holder) {
        holder.setWhenMade([this](Window *window) {
            connect(window, &Window::linkLost, this, &Tf_main::EndLinkIfLost);
        });
    }

    void sayNoControllerAnswered();
    void showControllersFound(int count);
    void adoptScannedAxes();
    void detectClosedLoopAxes();
    void endLink();
    void enableMultiAxisItems();
    void setNoErrorLine();
    void loadCommandTable();

    void buildHistoryMenu();
    void connectCommandLists();
    void connectSettingsMenu();
    void readSettings();
    void applySettings(const ProgramSettings &settings);
    ProgramSettings currentSettings() const;
    void recordDesignLayout();
    void connectPanel();
    void connectMultiAxis();
    void connectTransferMenu();
    bool axesMayDiffer() const;
    QString cloneFolderToOffer();
    void runSettingsTransfer(const QString &operation, void (Tf_main::*transfer)());
    void exportSettings();
    void downloadSettings();
    void connectInfoAndDiagnostics();
    void sendAxisButton(AxisButton button);
    void showAxisError(const AxisErrorView &error);
    PerAxis<bool> ticks() const;
    void setTicks(const PerAxis<bool> &ticked);
    std::optional<Answer> runCommand(const CheckedCommand &command, CommandEdit typedIn,
                                     bool polling);
    void applyRenumberedAxis(const QString &line);
    void connectJogging();
    void showSpeedModeAxis();
    void reloadSpeedModeAfter(const QString &keyword);

    CommandHistory hist;
    PollCycle pollCycle;
    LayoutScaler layout;
    QSize userSize{800, 640};
    bool shown = false;
    bool closed = false;
    // The clone creation was opened since the last scan: it may have shown that
    // the axes differ, so until the next scan the clone download asks each axis
    // for its type and offers no all-controllers mode.
    bool cloneCreationSinceScan = false;
};

extern Tf_main *f_main;
