/*
 * Builds every window of the program once and connects the message layer to Qt message boxes.
 * CreateAllWindows creates the main window first and stores each window in its global pointer,
 * handing f_main to every other constructor. InstallMessageBoxes registers two callbacks with
 * SetMessageSink: one shows a message whose icon matches its kind, and the other asks a yes/no
 * question and reports whether Yes was chosen. Both callbacks read f_main at the moment they run,
 * not when they are installed.
 */
#include "app/createwindows.h"

#include "common/messages.h"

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
#include "mainwin/u_main.h"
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
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_scalefactors.h"
#include "units/u_systemunit.h"

#include <QMessageBox>

void CreateAllWindows() {
    // The order is the program's: later windows may rely on earlier ones existing.
    f_main = new Tf_main;
    // Every window from here on receives f_main, which is why f_main has to be assigned before any
    // of them is constructed.
    F_about = new TF_about(f_main);
    f_comport = new Tf_comport(f_main);
    F_export = new TF_export(f_main);
    f_consts = new Tf_consts(f_main);
    f_waittime = new Tf_waittime(f_main);
    f_calc = new Tf_calc(f_main);
    f_chginc = new Tf_chginc(f_main);
    f_sarol = new Tf_sarol(f_main);
    f_delay = new Tf_delay(f_main);
    f_pause = new Tf_pause(f_main);
    f_opt = new Tf_opt(f_main);
    f_update = new Tf_update(f_main);
    f_license = new Tf_license(f_main);
    f_thanks = new Tf_thanks(f_main);
    f_editline = new Tf_editline(f_main);
    f_sc2help = new Tf_sc2help(f_main);
    f_editsc2 = new Tf_editsc2(f_main);
    f_usrbtn = new Tf_usrbtn(f_main);
    f_editbutton = new Tf_editbutton(f_main);
    f_scale = new Tf_scale(f_main);
    f_system = new Tf_system(f_main);
    f_dlclone = new Tf_dlclone(f_main);
    f_mkclone = new Tf_mkclone(f_main);
    f_dbgbtn = new Tf_dbgbtn(f_main);
    f_editccfg = new Tf_editccfg(f_main);
    f_unknown_ctrl = new Tf_unknown_ctrl(f_main);
    f_uservar = new Tf_uservar(f_main);
    f_powerup = new Tf_powerup(f_main);
    f_stages = new Tf_stages(f_main);
    f_cfgcl = new Tf_cfgcl(f_main);
    f_cldiag = new Tf_cldiag(f_main);
    f_speedmode = new Tf_speedmode(f_main);
    f_cfg_dynamic_parm = new Tf_cfg_dynamic_parm(f_main);
    f_handwheel = new Tf_handwheel(f_main);
}

void InstallMessageBoxes() {
    SetMessageSink({
        [](MessageKind kind, const QString &caption, const QString &text) {
            // Error maps to Critical and Warning to Warning; every other kind is shown as
            // Information.
            const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                              : kind == MessageKind::Warning ? QMessageBox::Warning
                                                             : QMessageBox::Information;
            // exec runs a local event loop and blocks until the box is dismissed; the box lives on
            // the stack and is destroyed on return.
            QMessageBox box(icon, caption, text, QMessageBox::Ok, f_main);
            box.exec();
        },
        [](const QString &caption, const QString &text) {
            // Questions always carry the Critical icon; any result other than Yes, including
            // dismissing the box with Escape, reads as no.
            QMessageBox box(QMessageBox::Critical, caption, text,
                            QMessageBox::Yes | QMessageBox::No, f_main);
            return box.exec() == QMessageBox::Yes;
        },
    });
}
