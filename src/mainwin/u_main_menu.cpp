/*
 * Builds the main window's menu bar, keeping each action in a member and giving each one an object
 * name. Most controller-related items start disabled. The Program and Help items mostly start
 * enabled. Only the file, communication and debug handlers are connected here; the info,
 * diagnostics, parameter and jog items are connected by the other connect functions.
 */
#include "mainwin/u_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Adds one captioned action, names it and sets its enabled state. The default empty sequence means
// no shortcut.
QAction *item(QMenu *menu, const char *name, const QString &caption, bool enabled = true,
              const QKeySequence &shortcut = {}) {
    auto *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(enabled);
    // An empty sequence leaves any shortcut untouched.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Names the false passed as the enabled argument, so calls read as "Disabled".
constexpr bool Disabled = false;
} // namespace

void Tf_main::buildMenu() {
    auto *bar = menuBar();

    auto *file = bar->addMenu("&File");
    // Menus hide tooltips unless asked, and the SC2 item relies on its hint.
    file->setToolTipsVisible(true);
    mi_opensc2 = item(file, "mi_opensc2", "&SC2 Window", Disabled);
    mi_opensc2->setToolTip(OpenListHint);
    mi_usrtableau = item(file, "mi_usrtableau", "&User Tableau", Disabled);
    // The recent-files submenu is refilled each time it is about to show (see the connection at
    // the end).
    mi_recent = file->addMenu("&Recent Files");
    mi_recent->setObjectName("mi_recent");
    mi_recent->setToolTipsVisible(true);
    mi_close = item(file, "mi_close", "&Close");

    auto *communication = bar->addMenu("Communication");
    mi_port = item(communication, "mi_port", "&Port");
    mi_connect = item(communication, "mi_connect", "&Connect");
    mi_discnnt = item(communication, "mi_discnnt", "&Disconnect", Disabled);
    mi_rescan = item(communication, "mi_rescan", "&Rescan Port", Disabled);

    auto *smc = bar->addMenu("&SMC");
    mi_readcfg = item(smc, "mi_readcfg", "Read Con&figuration/Status", Disabled);
    // Shift+F3 downloads settings; plain F3 is taken by the clone-config download below.
    mi_download = item(smc, "mi_download", "Down&load Settings", Disabled, Qt::SHIFT | Qt::Key_F3);
    mi_export = item(smc, "mi_export", "E&xport Settings", Disabled, Qt::Key_F6);
    // The transfers connect their progress window to this action, so Escape stops a running export
    // or download.
    mi_stop = item(smc, "mi_stop", "S&top", Disabled, Qt::Key_Escape);
    // The old F5 stop stays reachable by its key without showing in the menu.
    mi_stop_old = new QAction("Stop old", this);
    mi_stop_old->setObjectName("mi_stop_old");
    mi_stop_old->setShortcut(Qt::Key_F5);
    mi_stop_old->setEnabled(false);
    // Added to the window rather than a menu so its F5 shortcut still works; it starts disabled,
    // so F5 does nothing until it is enabled.
    addAction(mi_stop_old);

    auto *special = bar->addMenu("Spe&cial");
    mi_update = item(special, "mi_update", "&Firmware Update", Disabled);
    mi_options = item(special, "mi_options", "&Options Information", Disabled);
    mi_crclone = item(special, "mi_crclone", "&Create Clone Cfg", Disabled, Qt::Key_F2);
    mi_dlclone = item(special, "mi_dlclone", "&Download Clone Cfg", Disabled, Qt::Key_F3);
    mi_cldiag = item(special, "mi_cldiag", "CL &Diagnostic", Disabled);
    mi_wheel = item(special, "mi_wheel", "&Wheel Mode", Disabled, Qt::CTRL | Qt::Key_W);

    auto *config = bar->addMenu("Config");
    mi_dynp = item(config, "mi_dynp", "Dynamic Parameters", Disabled);
    mi_stage = item(config, "mi_stage", "Stage", Disabled);
    mi_cloop = item(config, "mi_cloop", "Closed Loop", Disabled);
    mi_powerup = item(config, "mi_powerup", "Powerup", Disabled);
    mi_usrvar = item(config, "mi_usrvar", "User Variables", Disabled);

    // The Program menu itself is kept as mi_settings.
    mi_settings = bar->addMenu("Program");
    mi_settings->setObjectName("mi_settings");
    mi_scalefactor = item(mi_settings, "mi_scalefactor", "Scale&factor");
    mi_systemunits = item(mi_settings, "mi_systemunits", "System Units");
    mi_editinc = item(mi_settings, "mi_editinc", "&Edit Increment", true, Qt::Key_F9);
    mi_showhints = item(mi_settings, "mi_showhints", "Show &Hints");
    mi_showhints->setCheckable(true);
    mi_showhints->setChecked(true);
    // When checked, each poll tick writes its spinner character into the alive label.
    mi_alive = item(mi_settings, "mi_alive", "Show Alive");
    mi_alive->setCheckable(true);
    mi_alive->setChecked(true);
    mi_debug = item(mi_settings, "mi_debug", "Debug");
    auto *windowSize = mi_settings->addMenu("Main Window Size");
    windowSize->setObjectName("mi_windowsize");
    mi_ws_stdd = item(windowSize, "mi_ws_stdd", "Default: 800x640");
    mi_ws_cm = item(windowSize, "mi_ws_cm", "User Size");
    // Current Size starts disabled, unlike the other size items.
    mi_ws_cs = item(windowSize, "mi_ws_cs", "Current Size", Disabled);
    mi_ws_save = item(windowSize, "mi_ws_save", "Save Current Window Size");
    mi_savecfg = item(mi_settings, "mi_savecfg", "&Save");

    auto *help = bar->addMenu("&Help");
    mi_sc2help = item(help, "mi_sc2help", "&Sarol2 Help", Disabled, Qt::SHIFT | Qt::Key_F1);
    mi_calc = item(help, "mi_calc", "&Calculator", true, Qt::Key_F8);
    mi_license = item(help, "mi_license", "&License");
    mi_thanks = item(help, "mi_thanks", "&Thanks to");
    mi_about = item(help, "mi_about", "&About");

    connect(mi_usrtableau, &QAction::triggered, this, &Tf_main::mi_usrtableauClick);
    connect(mi_recent, &QMenu::aboutToShow, this, &Tf_main::mi_recentShow);
    connect(mi_close, &QAction::triggered, this, &Tf_main::mi_closeClick);
    connect(mi_port, &QAction::triggered, this, &Tf_main::mi_portClick);
    connect(mi_debug, &QAction::triggered, this, &Tf_main::mi_debugClick);
    connect(mi_connect, &QAction::triggered, this, &Tf_main::mi_connectClick);
    // The Rescan menu item shares the rescan button's handler.
    connect(mi_rescan, &QAction::triggered, this, &Tf_main::btn_rescanClick);
    connect(mi_discnnt, &QAction::triggered, this, &Tf_main::mi_discnntClick);
}
