/*
 * Drives the main window through user actions and checks what it restores from files at the next
 * start. saveAndStartAgain sets link, unit, scale and option state, saves through the menu handler
 * and deletes the window. It then resets the global link and unit state and shows a new main
 * window in the same directory, expecting each value back from tarvexterm.cfg. The other tests
 * cover a short config with a bad boolean, the window size kept in form_size.txt, and how the
 * history list scales with the window.
 */
#include "common/u_windowondemand.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/unitstate.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

class TestSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void saveAndStartAgain_data();
    void saveAndStartAgain();
    void badBooleanLineIsNamedOnce();
    void userSizeStaysThatOfTheLastStart();
    void layoutFollowsTheWindowSize();
};

void TestSettingsWindow::saveAndStartAgain_data() {
    QTest::addColumn<QString>("locale");
    // The save and the restart run under a point locale and a comma locale, so the file must read
    // back whatever separator the locale prefers.
    QTest::newRow("point") << "en_US";
    QTest::newRow("comma") << "de_DE";
}

void TestSettingsWindow::saveAndStartAgain() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    MessageRecorder said;
    WindowsFixture windows;
    windows.installControllerData();
    f_main->show();
    TestLink().TcpAddress = "127.0.0.1";
    TestLink().TcpPort = "4001";
    TestLink().UseTcp = true;
    TestLink().LastController = 5;
    // Axis 3 gets a factor and a unit that differ from the defaults.
    SetScaleFactor(3, 2.5);
    Units.UnitName[3] = "\u00B0";
    // Changed only to show that it is not restored; see the check after the restart.
    f_main->fle_target->setSingleStep(0.5);
    f_main->cbx_direct->setChecked(true);
    f_main->mi_alive->setChecked(false);
    f_main->mi_savecfgClick();
    QVERIFY(QFile::exists(windows.path("tarvexterm.cfg")));

    delete f_main; // a new start in the same directory
    // Clearing the global state makes every later check depend on what the new window read from
    // the file.
    ResetLinkState();
    ResetUnits();
    f_main = new Tf_main;
    SetMainWindowParent(f_main);
    f_main->show();
    // The saved file must produce no message at start under either locale.
    QVERIFY(said.messages.isEmpty());
    QCOMPARE(Link.TcpPort, QString("4001"));
    QVERIFY(Link.UseTcp);
    QCOMPARE(Link.LastController, 5);
    QCOMPARE(ScaleFactorOf(3), 2.5);
    QCOMPARE(Units.UnitName[3], QString("\u00B0"));
    QVERIFY(f_main->cbx_direct->isChecked());
    QVERIFY(!f_main->mi_alive->isChecked());
    QCOMPARE(f_main->fle_target->singleStep(), 0.25); // the start always resets the field
    QLocale::setDefault(QLocale::c());
}

void TestSettingsWindow::badBooleanLineIsNamedOnce() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.installControllerData();
    windows.writeFile("tarvexterm.cfg", "/dev/ttyS1\n9600\n127.0.0.1\n4001\nmaybe\n");
    f_main->show();
    QCOMPARE(said.messages.size(), 1);
    QVERIFY(said.messages[0].text.contains("line 5"));
    QCOMPARE(Link.SerialDevice, QString("/dev/ttyS1"));
    QVERIFY(!Link.UseTcp);
}

void TestSettingsWindow::userSizeStaysThatOfTheLastStart() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.writeFile("form_size.txt", "900x700\n");
    f_main->show();
    QCOMPARE(f_main->size(), QSize(900, 700));
    // The menu caption shows the size read from the file. Saving 1000x720 updates the caption, but
    // choosing the item still returns to 900x700, the size read at this start.
    QCOMPARE(f_main->mi_ws_cm->text(), QString("Form_Size.txt: 900x700"));
    f_main->resize(1000, 720);
    f_main->mi_ws_saveClick();
    QCOMPARE(f_main->mi_ws_cm->text(), QString("Form_Size.txt: 1000x720"));
    f_main->mi_ws_stddClick();
    // 800x640 is the default size.
    QCOMPARE(f_main->size(), QSize(800, 640));
    f_main->mi_ws_cmClick();
    QCOMPARE(f_main->size(), QSize(900, 700));
    f_main->mi_settingsClick();
    // Opening settings refreshes the Current Size caption with the window's size at that moment.
    QCOMPARE(f_main->mi_ws_cs->text(), QString("Current Size = 900x700"));
}

void TestSettingsWindow::layoutFollowsTheWindowSize() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    const QRect design = f_main->lbx_hist->geometry();
    // Doubling the width from 800 doubles the list's x position and width. Going back to 800x640
    // restores the design geometry exactly.
    f_main->resize(1600, 640);
    QCOMPARE(f_main->lbx_hist->x(), 2 * design.x());
    QCOMPARE(f_main->lbx_hist->width(), 2 * design.width());
    f_main->resize(800, 640);
    QCOMPARE(f_main->lbx_hist->geometry(), design);
}

TARVEX_TEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
