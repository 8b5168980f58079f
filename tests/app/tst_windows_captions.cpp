#include <QDialog>
#include <QTest>
#include <memory>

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
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_scalefactors.h"
#include "units/u_systemunit.h"

using WindowFactory = QDialog *(*)();
Q_DECLARE_METATYPE(WindowFactory)

namespace {

template <class T> QDialog *makeWindow() {
    return new T;
}

template <class T> void addWindow(const char *objectName, const char *caption) {
    QTest::newRow(objectName) << static_cast<WindowFactory>(&makeWindow<T>) << QString(objectName)
                              << QString(caption);
}

} // namespace

// Each window carries its instance name as object name and the caption the operator knows it by;
// a slip in either compiles silently, so the whole set is pinned here.
class TestWindowCaptions : public QObject {
    Q_OBJECT
private slots:
    void constructs_with_name_and_caption_data();
    void constructs_with_name_and_caption();
};

void TestWindowCaptions::constructs_with_name_and_caption_data() {
    QTest::addColumn<WindowFactory>("factory");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");

    addWindow<Tf_about>("F_about", "About");
    addWindow<Tf_export>("F_export", "Export-Configuration");
    addWindow<Tf_consts>("f_consts", "Connecting-Status");
    addWindow<Tf_waittime>("f_waittime", "Waiting-Period");
    addWindow<Tf_calc>("f_calc", "Axis-Calculator");
    addWindow<Tf_chginc>("f_chginc", "Edit-Increment");
    addWindow<Tf_sarol>("f_sarol", "Sarol2-Terminal");
    addWindow<Tf_delay>("f_delay", "Delay");
    addWindow<Tf_pause>("f_pause", "Pause");
    addWindow<Tf_opt>("f_opt", "Show-Options");
    addWindow<Tf_update>("f_update", "Update");
    addWindow<Tf_license>("f_license", "GPL-License");
    addWindow<Tf_thanks>("f_thanks", "Many Thanks To...");
    addWindow<Tf_editline>("f_editline", "Edit-Line");
    addWindow<Tf_sc2help>("f_sc2help", "Sarol2-Help");
    addWindow<Tf_editsc2>("f_editsc2", "Edit-Sarol2");
    addWindow<Tf_usrbtn>("f_usrbtn", "Usertableau");
    addWindow<Tf_editbutton>("f_editbutton", "Edit-Button");
    addWindow<Tf_scale>("f_scale", "Scale-Factors");
    addWindow<Tf_system>("f_system", "System-Units");
    addWindow<Tf_dlclone>("f_dlclone", "Download-Clone-Config");
    addWindow<Tf_mkclone>("f_mkclone", "Create-Clone-CFG");
    addWindow<Tf_editccfg>("f_editccfg", "Edit-Cfg-Line");
    addWindow<Tf_unknown_ctrl>("f_unknown_ctrl", "Unknown-Controller");
    addWindow<Tf_uservar>("f_uservar", "User-Variables");
    addWindow<Tf_powerup>("f_powerup", "Power-Up");
    addWindow<Tf_stages>("f_stages", "Stage-Parameters");
    addWindow<Tf_cfgcl>("f_cfgcl", "Closed-Loop-Parameters");
    addWindow<Tf_cldiag>("f_cldiag", "Closed-Loop-Diagnostics");
    addWindow<Tf_speedmode>("f_speedmode", "Speedmode");
    addWindow<Tf_cfg_dynamic_parm>("f_cfg_dynamic_parm", "Dynamic-Parameters");
    addWindow<Tf_handwheel>("f_handwheel", "Handwheel Mode");
}

void TestWindowCaptions::constructs_with_name_and_caption() {
    QFETCH(WindowFactory, factory);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);

    std::unique_ptr<QDialog> window(factory());
    QCOMPARE(window->objectName(), objectName);
    QCOMPARE(window->windowTitle(), caption);
}

QTEST_MAIN(TestWindowCaptions)
#include "tst_windows_captions.moc"
