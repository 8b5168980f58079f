/*
 * Shows the main window under the test fixtures and checks what the first show produces: messages,
 * window and link defaults, the controller list, every menu action and each tool button. Further
 * tests connect to a scripted TCP peer to check what closing sends. Another opens the debug log,
 * logs one query, closes the log and reads the file back. Each test builds its own MessageRecorder
 * and WindowsFixture before showing f_main, so messages and files are gathered per test.
 */
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "link/u_dbgbtn.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startWithoutControllerList();
    void startWithControllerList();
    void otherWindowsAreMadeOnFirstUse();
    void menuItems_data();
    void menuItems();
    void toolButtons_data();
    void toolButtons();
    void closingWhileConnectedSendsEmptyLinesFirst();
    void closingAnOpenButSilentLinkSendsNothing();
    void debugLogFlow();
};

void TestStartup::startWithoutControllerList() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    // Without controller/controller.txt the start reports exactly one message naming the full path
    // and the system error text. It still goes on with the default size, position, title and
    // serial settings.
    QCOMPARE(said.messages.size(), 1);
    QCOMPARE(said.messages[0].text,
             "Please close the program and \ncheck the file controller.txt\n(" +
                 windows.path("controller/controller.txt") + ": No such file or directory)");
    QCOMPARE(f_main->size(), QSize(800, 640));
    QCOMPARE(f_main->pos(), QPoint(0, 0));
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm-Internal"));
    QCOMPARE(Link.SerialDevice, QString("/dev/ttyS0"));
    QCOMPARE(Link.BaudRate, QString("19200"));
    QVERIFY(Link.ControllerList.isEmpty());
}

void TestStartup::startWithControllerList() {
    MessageRecorder said;
    WindowsFixture windows;
    // The first line is a header and is dropped, and the CR LF ends are stripped from the
    // remaining lines.
    windows.writeFile("controller/controller.txt",
                      "identify;type;cycle\r\ntarvex;tarvex;125\r\norvan;orvan;200\r\n");
    f_main->show();
    QVERIFY(said.messages.isEmpty());
    QCOMPARE(Link.ControllerList, (QStringList{"tarvex;tarvex;125", "orvan;orvan;200"}));
}

// The start pays for the main window alone.
void TestStartup::otherWindowsAreMadeOnFirstUse() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    const auto madeWindows = [] {
        return f_main->findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    };
    // Right after show no dialog child exists, and f_dbgbtn reports that its window is not made.
    QVERIFY(madeWindows().isEmpty());
    QVERIFY(!f_dbgbtn.ifMade());

    // Converting f_dbgbtn to a pointer makes the window on the spot, parented to f_main, and get
    // then returns that same instance.
    Tf_dbgbtn *made = f_dbgbtn;
    QCOMPARE(made->parentWidget(), f_main);
    QCOMPARE(f_dbgbtn.get(), made);
    // The new window is now the only direct dialog child.
    QCOMPARE(madeWindows(), QList<QDialog *>{made});
}

void TestStartup::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");

    // Each entry names an action by objectName, with its caption (the ampersand marks the
    // mnemonic), its shortcut and whether it is enabled at start.
    const QKeySequence none;
    const struct {
        const char *name, *caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {"mi_opensc2", "&SC2 Window", none, false},
        {"mi_usrtableau", "&User Tableau", none, false},
        {"mi_close", "&Close", none, true},
        {"mi_port", "&Port", none, true},
        {"mi_connect", "&Connect", none, true},
        {"mi_discnnt", "&Disconnect", none, false},
        {"mi_rescan", "&Rescan Port", none, false},
        {"mi_readcfg", "Read Con&figuration/Status", none, false},
        {"mi_download", "Down&load Settings", QKeySequence("Shift+F3"), false},
        {"mi_export", "E&xport Settings", QKeySequence("F6"), false},
        {"mi_stop", "S&top", QKeySequence("Esc"), false},
        {"mi_stop_old", "Stop old", QKeySequence("F5"), false},
        {"mi_update", "&Firmware Update", none, false},
        {"mi_options", "&Options Information", none, false},
        {"mi_crclone", "&Create Clone Cfg", QKeySequence("F2"), false},
        {"mi_dlclone", "&Download Clone Cfg", QKeySequence("F3"), false},
        {"mi_cldiag", "CL &Diagnostic", none, false},
        {"mi_wheel", "&Wheel Mode", QKeySequence("Ctrl+W"), false},
        {"mi_dynp", "Dynamic Parameters", none, false},
        {"mi_stage", "Stage", none, false},
        {"mi_cloop", "Closed Loop", none, false},
        {"mi_powerup", "Powerup", none, false},
        {"mi_usrvar", "User Variables", none, false},
        {"mi_scalefactor", "Scale&factor", none, true},
        {"mi_systemunits", "System Units", none, true},
        {"mi_editinc", "&Edit Increment", QKeySequence("F9"), true},
        {"mi_showhints", "Show &Hints", none, true},
        {"mi_alive", "Show Alive", none, true},
        {"mi_debug", "Debug", none, true},
        {"mi_ws_stdd", "Default: 800x640", none, true},
        {"mi_ws_cm", "Form_Size.txt: ", none, true}, // no form_size.txt
        {"mi_ws_cs", "Current Size", none, false},
        {"mi_ws_save", "Save Current Window Size", none, true},
        {"mi_savecfg", "&Save", none, true},
        {"mi_sc2help", "&Sarol2 Help", QKeySequence("Shift+F1"), false},
        {"mi_calc", "&Calculator", QKeySequence("F8"), true},
        {"mi_license", "&License", none, true},
        {"mi_thanks", "&Thanks to", none, true},
        {"mi_about", "&About", none, true},
    };
    // The object name doubles as the row name, so a failure names the action.
    for (const auto &item : items)
        QTest::newRow(item.name) << item.name << item.caption << item.shortcut << item.enabled;
}

void TestStartup::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    auto *action = f_main->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    // Both toggles start checked.
    if (name == "mi_showhints" || name == "mi_alive")
        QVERIFY(action->isChecked());
    // The SC2 action carries a tooltip, and its menu must display the tooltips of its entries.
    if (name == "mi_opensc2") {
        QCOMPARE(action->toolTip(), QString("Exec Sarol2 commands lists"));
        const auto *menu = qobject_cast<QMenu *>(action->associatedObjects().value(0));
        QVERIFY(menu && menu->toolTipsVisible());
    }
}

void TestStartup::toolButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");
    QTest::newRow("connect") << "btn_connect"
                             << "Connect" << true;
    QTest::newRow("disconnect") << "btn_disconnect"
                                << "Disconnect" << false;
    QTest::newRow("rescan") << "btn_rescan"
                            << "Rescan comport" << false;
    QTest::newRow("sc2") << "btn_sc2"
                         << "Exec Sarol2 commands lists" << false;
    QTest::newRow("utb") << "btn_utb"
                         << "Usertableau" << false;
    QTest::newRow("close") << "btn_close"
                           << "Quit" << true;
}

void TestStartup::toolButtons() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    auto *button = f_main->findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), hint);
    // Checked after show: only Connect and Close are visible before any connection.
    QCOMPARE(button->isVisible(), visible);
}

void TestStartup::closingWhileConnectedSendsEmptyLinesFirst() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    // Closing while connected must succeed and leave LinkOpen false once close returns.
    QVERIFY(f_main->close());
    QVERIFY(!Link.LinkOpen);
    // The peer notices the hang-up asynchronously, so QTRY_VERIFY polls until it does. By then it
    // must have received two empty lines, each ending in CR LF.
    QTRY_VERIFY(peer.programHungUp());
    QCOMPARE(peer.received(), QByteArray("\r\n\r\n"));
}

void TestStartup::closingAnOpenButSilentLinkSendsNothing() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    // The link stays open but is marked not connected, so closing hangs up without sending
    // anything first.
    TestLink().Connected = false;
    QVERIFY(f_main->close());
    QTRY_VERIFY(peer.programHungUp());
    QCOMPARE(peer.received(), QByteArray());
}

void TestStartup::debugLogFlow() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // The peer answers every request with 7 and CR LF.
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"7\r\n"}; });
    QVERIFY(ConnectTo(peer));

    // The step clicks OK in the next modal window f_dbgbtn shows, which opens the debug log and
    // shows the debug check box.
    const auto step = WhenModalShows([] { f_dbgbtn->btn_ok->click(); });
    f_main->mi_debugClick();
    QVERIFY(DebugLog.DebugOpen);
    QVERIFY(f_main->cbx_debug->isVisible());
    QVERIFY(f_main->cbx_debug->isEnabled());

    // While logging is on, the Debug menu item is disabled. The query that follows writes its
    // command and the peer's answer to the log before logging is turned off again.
    f_main->cbx_debug->setChecked(true);
    QVERIFY(!f_main->mi_debug->isEnabled());
    (void)Query("", "gme", 2);
    f_main->cbx_debug->setChecked(false);
    QVERIFY(f_main->mi_debug->isEnabled());

    // Cancel in the debug window closes the log and hides the check box.
    const auto cancelStep = WhenModalShows([] { f_dbgbtn->btn_cncl->click(); });
    f_main->mi_debugClick();
    QVERIFY(!DebugLog.DebugOpen);
    QVERIFY(!f_main->cbx_debug->isVisible());

    QFile log(windows.path("debug.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Read as Latin-1 and split on LF, so the final line end leaves an empty last item.
    const QStringList lines = QString::fromLatin1(log.readAll()).split('\n');
    QCOMPARE(lines.size(), 4); // three lines and the final line end
    // The first line holds a time with microseconds and Start. The second starts with 000 and ends
    // with the 2 and gme passed to Query. The third shows the answer 7 between > and < without its
    // line end.
    QVERIFY2(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{6}   Start$").match(lines[0]).hasMatch(),
        qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith("    2 gme") && lines[1].startsWith("000"), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith("     >7<"), qPrintable(lines[2]));
}

TARVEX_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
