/*
 * Lists each secondary window of the program with its object name and caption, and gives each a
 * function that reaches it through its global holder. reach is a template over a reference to a
 * holder, so every entry gets its own capture-free function that fits the plain function pointer
 * in ProgramWindow. The list is built on the first call and shared afterwards.
 * AddProgramWindowRows turns it into Qt Test data rows, one per window, carrying only the index,
 * so the test looks the window up again in this list.
 */
#include "windowlist.h"

#include "cmdlist/u_delay.h"
#include "cmdlist/u_editline.h"
#include "cmdlist/u_editsc2.h"
#include "cmdlist/u_pause.h"
#include "cmdlist/u_sarol.h"
#include "cmdlist/u_sc2help.h"
#include "diag/u_cldiag.h"
#include "diag/u_handwheel.h"
#include "diag/u_speedmode.h"
#include "info/u_about.h"
#include "info/u_license.h"
#include "info/u_options.h"
#include "info/u_thanks.h"
#include "info/u_update.h"
#include "link/u_dbgbtn.h"
#include "link/u_port.h"
#include "link/u_showcon.h"
#include "link/u_unknown_ctrl.h"
#include "mainwin/u_waittime.h"
#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"
#include "tableau/u_editbutton.h"
#include "tableau/u_usrbtn.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transfer/u_editccfg.h"
#include "transfer/u_export_cfg.h"
#include "transfer/u_transferprogress.h"
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_scalefactors.h"
#include "units/u_systemunit.h"

#include <QTest>

namespace {
// The holder is bound at compile time as a template argument, so reach<f_about> and
// reach<f_comport> are separate functions with no state, each convertible to QDialog *(*)().
template <auto &Holder> QDialog *reach() {
    return Holder.get();
}
} // namespace

const QList<ProgramWindow> &ProgramWindows() {
    // A function-local static is built once, on first use, and every later call returns the same
    // list; the order here fixes each window's index in the test rows.
    static const QList<ProgramWindow> windows{
        {"F_about", "About", &reach<f_about>},
        {"f_comport", "Com-Port", &reach<f_comport>},
        {"F_export", "Export-Configuration", &reach<f_export>},
        {"f_consts", "Connecting-Status", &reach<f_consts>},
        {"f_waittime", "Waiting-Period", &reach<f_waittime>},
        {"f_calc", "Axis-Calculator", &reach<f_calc>},
        {"f_chginc", "Edit-Increment", &reach<f_chginc>},
        {"f_sarol", "Sarol2-Terminal", &reach<f_sarol>},
        {"f_delay", "Delay", &reach<f_delay>},
        {"f_pause", "Pause", &reach<f_pause>},
        {"f_opt", "Show-Options", &reach<f_opt>},
        {"f_update", "Update", &reach<f_update>},
        {"f_license", "GPL-License", &reach<f_license>},
        {"f_thanks", "Many Thanks To...", &reach<f_thanks>},
        {"f_editline", "Edit-Line", &reach<f_editline>},
        {"f_sc2help", "Sarol2-Help", &reach<f_sc2help>},
        {"f_editsc2", "Edit-Sarol2", &reach<f_editsc2>},
        {"f_usrbtn", "Usertableau", &reach<f_usrbtn>},
        {"f_editbutton", "Edit-Button", &reach<f_editbutton>},
        {"f_scale", "Scale-Factors", &reach<f_scale>},
        {"f_system", "System-Units", &reach<f_system>},
        {"f_dlclone", "Download-Clone-Config", &reach<f_dlclone>},
        {"f_mkclone", "Create-Clone-CFG", &reach<f_mkclone>},
        {"f_dbgbtn", "Enable-Debug", &reach<f_dbgbtn>},
        {"f_editccfg", "Edit-Cfg-Line", &reach<f_editccfg>},
        {"f_transferprogress", "Settings-Transfer", &reach<f_transferprogress>},
        {"f_unknown_ctrl", "Unknown-Controller", &reach<f_unknown_ctrl>},
        {"f_uservar", "User-Variables", &reach<f_uservar>},
        {"f_powerup", "Power-Up", &reach<f_powerup>},
        {"f_stages", "Stage-Parameters", &reach<f_stages>},
        {"f_cfgcl", "Closed-Loop-Parameters", &reach<f_cfgcl>},
        {"f_cldiag", "Closed-Loop-Diagnostics", &reach<f_cldiag>},
        {"f_speedmode", "Speedmode", &reach<f_speedmode>},
        {"f_cfg_dynamic_parm", "Dynamic-Parameters", &reach<f_cfg_dynamic_parm>},
        {"f_handwheel", "Handwheel Mode", &reach<f_handwheel>},
    };
    return windows;
}

void AddProgramWindowRows() {
    // Each row is named by the window's objectName and carries its position, so row "f_comport"
    // carries index 1 and row "F_about" index 0.
    QTest::addColumn<int>("index");
    for (int i = 0; i < ProgramWindows().size(); ++i)
        QTest::newRow(ProgramWindows()[i].objectName) << i;
}
