/*
 * Tests the main window's connect, rescan and disconnect against a simulator process, against
 * scripted peers that stay silent, reply once or send junk, and against devices that cannot be
 * opened. ConnectFixture installs the shipped controller data into the window's directory, shows
 * the window and sets LastController, which each test may lower and which sets how many axes are
 * asked. A test then calls mi_connectClick and checks the recorded messages, the title, the Link
 * fields and which controls are shown or enabled. Further tests cover an unknown controller type,
 * missing or garbled data files, the two progress dialogs, and a second tarvexctl process
 * competing for the same TCP link.
 */
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "link/serialtransport.h"
#include "link/u_showcon.h"
#include "link/u_unknown_ctrl.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "mainwin/u_waittime.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace {
// A started main window with the shipped controller data in its directory.
struct ConnectFixture {
    MessageRecorder said;
    WindowsFixture windows;
    ConnectFixture() {
        // The data is copied per test, so tests can delete or overwrite files such as the command
        // table or traits.txt without touching the shipped set.
        windows.installControllerData();
        f_main->show();
        // As nothingAnswering shows with 2 ("axes 1 to 2 asked"), this is the highest axis number
        // the scan asks.
        TestLink().LastController = 16;
    }
};
} // namespace

class TestConnect : public QObject {
    Q_OBJECT
private slots:
    void connectDemoBusOverTcp();
    void connectOverPty();
    void orvanCountsOneAtConnectAndTwoAtRescan();
    void mixedControllersWarn();
    void nothingAnswering_data();
    void nothingAnswering();
    void openFailures_data();
    void openFailures();
    void unknownController_data();
    void unknownController();
    void missingCommandTable();
    void unusableTraits_data();
    void unusableTraits();
    void disconnectSendsEmptyLinesOnlyWhenConnected();
    void hostileIdentifyReply();
    void closingTheProgressWindowCancelsTheScan();
    void progressWindows_data();
    void progressWindows();
    void oneUserPerLink();
};

void TestConnect::connectDemoBusOverTcp() {
    ConnectFixture f;
    SimProcess sim;
    sim.useTcp();
    // The help file is written before connecting; the test then expects mi_sc2help to be enabled.
    f.windows.writeFile("controller/tarvex-nt/sc2-help.txt", "help\n");
    f_main->mi_connectClick();
    QVERIFY(f.said.messages.isEmpty());
    // The simulator's default setup gives three controllers: the title holds the TCP port, the
    // axis spin box runs from 1 to 3, and polling starts.
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm: TARVEX-NT@127.0.0.1:%1").arg(sim.port()));
    QCOMPARE(f_main->lb_available->text(), QString("There are 3 SMC-Controllers available!"));
    QVERIFY(f_main->lb_available->isVisible());
    QVERIFY(!CommandTable.isEmpty());
    QCOMPARE(f_main->spe_axis->minimum(), 1);
    QCOMPARE(f_main->spe_axis->maximum(), 3);
    QCOMPARE(Link.CurrentAxis, 1);
    QVERIFY(Link.ClosedLoop[1]);
    QVERIFY(f_main->btn_disconnect->isVisible());
    QVERIFY(!f_main->btn_connect->isVisible());
    QVERIFY(f_main->mi_cloop->isEnabled());
    QVERIFY(f_main->mi_sc2help->isEnabled());
    QVERIFY(f_main->gbx_multi_axis->isEnabled());
    QVERIFY(f_main->chg_axis_item[2]->isEnabled());
    QVERIFY(!f_main->chg_axis_item[3]->isEnabled());
    QVERIFY(f_main->Timer1->isActive());
}

void TestConnect::connectOverPty() {
    ConnectFixture f;
    // One kalvion axis with serial number KV-9: the title names the pty path, and the axis spin
    // box is disabled.
    SimProcess sim({"--axes", "1 kalvion serial=KV-9"});
    sim.usePty();
    TestLink().LastController = 2;
    f_main->mi_connectClick();
    QCOMPARE(f_main->windowTitle(), "TarvexTerm: KALVION@" + sim.ptyPath());
    QCOMPARE(Link.SerialNumber, QString("KV-9"));
    QVERIFY(!f_main->spe_axis->isEnabled()); // one axis: nothing to choose
}

void TestConnect::orvanCountsOneAtConnectAndTwoAtRescan() {
    ConnectFixture f;
    // With orvan connected, the nsave and reset buttons read "save" and "reset"; the disconnect at
    // the end restores "nsave", "nreset" and the bare title.
    SimProcess sim({"--axes", "1 orvan"});
    sim.useTcp();
    f_main->mi_connectClick();
    QCOMPARE(f_main->lb_available->text(), QString("There are 1 SMC-Controllers available!"));
    QCOMPARE(f_main->btn_nsave->text(), QString("save"));
    QCOMPARE(f_main->btn_reset->text(), QString("reset"));
    QVERIFY(!f_main->gbx_multi_axis->isEnabled());
    QVERIFY(f.said.messages.isEmpty());

    f_main->btn_rescanClick();
    QCOMPARE(f_main->lb_available->text(), QString("There are 2 SMC-Controllers available!"));
    QCOMPARE(Link.AxisCount, 2);
    QVERIFY(f_main->btn_rescan->isEnabled());

    f_main->mi_discnntClick();
    QCOMPARE(f_main->btn_nsave->text(), QString("nsave"));
    QCOMPARE(f_main->btn_reset->text(), QString("nreset"));
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm"));
}

void TestConnect::mixedControllersWarn() {
    ConnectFixture f;
    // Two axes of different types bring one Warning, but the connect still completes.
    SimProcess sim({"--axes", "1 tarvex;2 tarvex-nt"});
    sim.useTcp();
    TestLink().LastController = 2;
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Warning:"));
    QCOMPARE(f.said.messages[0].text, QString("You are using different controllers/firmware!"));
    QVERIFY(Link.Connected);
}

void TestConnect::nothingAnswering_data() {
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("serial device") << false;
    QTest::newRow("TCP address and port") << true;
}

// The title stays and the link stays open for a rescan or a disconnect; a
// message says where nobody answered, which axes were asked and where the port
// is changed. A rescan that finds nobody says the same.
void TestConnect::nothingAnswering() {
    QFETCH(bool, overTcp);
    ConnectFixture f;
    // The silent peer is either a pty or a TCP server, and place is worded to match, so both kinds
    // must give the same message.
    ScriptedPeer silent(overTcp ? ScriptedPeer::Kind::Tcp : ScriptedPeer::Kind::Pty);
    PointLinkAt(silent);
    TestLink().LastController = 2;
    const QString place =
        overTcp ? "127.0.0.1:" + QString::number(silent.port()) : silent.devicePath();
    const QString said = "No controller answered at " + place +
                         " (axes 1 to 2 asked).\nCheck the cable and the controllers' power, or "
                         "choose another port in Communication > Port.";
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Error);
    QCOMPARE(f.said.messages[0].caption, QString("Error:"));
    QCOMPARE(f.said.messages[0].text, said);
    // After a failed scan the link stays open, the title shows "TarvexTerm-Internal", disconnect
    // and rescan are shown, and Connect is disabled.
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm-Internal"));
    QVERIFY(Link.LinkOpen);
    QVERIFY(f_main->btn_disconnect->isVisible());
    QVERIFY(f_main->btn_rescan->isVisible());
    QVERIFY(!f_main->mi_connect->isEnabled());

    f_main->btn_rescanClick();
    QCOMPARE(f.said.messages.size(), 2);
    QCOMPARE(f.said.messages[1].text, said);
    QVERIFY(Link.LinkOpen);
}

// The code comes first, as operators know it; what the system said and where follows.
void TestConnect::openFailures_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("tcpPort");
    QTest::addColumn<QString>("text");
    // An empty device means TCP on tcpPort; otherwise the serial device is opened. "held" is
    // replaced by the pty that holder keeps open, and "DEVICE" in the expected text by that path.
    QTest::newRow("refused") << ""
                             << "1" // nothing listens on port 1
                             << "Unknown error: 111 (connection refused by 127.0.0.1:1)";
    QTest::newRow("port not a number")
        << ""
        << "40o1"
        << "Unknown error: 22 (TCP/IP port \"40o1\" is not a number from 1 to 65535)";
    QTest::newRow("no such device")
        << "/dev/ttyNONE7"
        << ""
        << "Unknown error: 2 (no such file or directory: /dev/ttyNONE7)";
    QTest::newRow("busy device") << "held"
                                 << ""
                                 << "Port owned by other process! (permission error while "
                                    "locking the device: DEVICE)";
}

void TestConnect::openFailures() {
    QFETCH(QString, device);
    QFETCH(QString, tcpPort);
    QFETCH(QString, text);
    ConnectFixture f;
    ScriptedPeer peer(ScriptedPeer::Kind::Pty);
    // Holder opens the peer's pty for the whole test, but only the "held" row points the link at
    // it.
    SerialTransport holder(peer.devicePath(), "19200");
    if (device.isEmpty()) {
        TestLink().UseTcp = true;
        TestLink().TcpAddress = "127.0.0.1";
        TestLink().TcpPort = tcpPort;
    } else {
        TestLink().SerialDevice = device == "held" ? peer.devicePath() : device;
    }
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Error:"));
    QCOMPARE(f.said.messages[0].text, QString(text).replace("DEVICE", peer.devicePath()));
    // After a failed open, Connect is offered again and no link is left open.
    QVERIFY(f_main->mi_connect->isEnabled());
    QVERIFY(f_main->btn_connect->isEnabled());
    QVERIFY(!Link.LinkOpen);
}

void TestConnect::unknownController_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("choice");
    QTest::newRow("no") << false << "";
    QTest::newRow("yes, then cancel") << true << "";
    QTest::newRow("yes, use kalvion files") << true << "kalvion";
}

void TestConnect::unknownController() {
    QFETCH(bool, yes);
    QFETCH(QString, choice);
    ConnectFixture f;
    // The identify reply "Mystery 2" matches no known type, so a Yes/No question with Error kind
    // comes first. On Yes, the handler picks the chosen type and presses OK, or rejects the type
    // dialog when no choice is given.
    SimProcess sim({"--axes", "1 kalvion identify=\"Mystery 2\""});
    sim.useTcp();
    TestLink().LastController = 1;
    f.said.answerYes = yes;
    const auto step = WhenModalShows([choice] {
        if (!choice.isEmpty() && f_unknown_ctrl->selectType(choice))
            f_unknown_ctrl->btn_ok->click();
        else
            f_unknown_ctrl->reject();
    });
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.value(0).caption, QString("Question"));
    QCOMPARE(f.said.messages.value(0).text, QString("The controller is unknown! Continue?"));
    QCOMPARE(f.said.messages.value(0).kind, MessageKind::Error);
    QCOMPARE(f.said.messages.value(0).answers, std::optional(Answers::YesNo));
    if (choice.isEmpty()) {
        QVERIFY(!Link.LinkOpen);
        QCOMPARE(Link.AxisCount, 0);
        // Without a chosen type the title shows NONE with Link.SerialDevice, even though the link
        // used TCP.
        QCOMPARE(f_main->windowTitle(), "TarvexTerm: NONE@" + Link.SerialDevice);
        QVERIFY(f_main->mi_connect->isEnabled());
    } else {
        QCOMPARE(Link.Controller.shownWord(), choice);
        QVERIFY(Link.Connected);
        QVERIFY(!CommandTable.isEmpty());
        QCOMPARE(f_main->windowTitle(),
                 QString("TarvexTerm: KALVION@127.0.0.1:%1").arg(sim.port()));
    }
}

void TestConnect::missingCommandTable() {
    ConnectFixture f;
    // Without its command table the connect completes with one message naming the file, an empty
    // table and a usable command line.
    QFile::remove(f.windows.path("controller/tarvex-nt/sc2-cmds.txt"));
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY(f.said.messages[0].text.contains("controller/tarvex-nt/sc2-cmds.txt"));
    QVERIFY(Link.Connected);
    QVERIFY(CommandTable.isEmpty());
    QVERIFY(f_main->btn_disconnect->isVisible());
    QVERIFY(f_main->ed_command->isEnabled());
}

void TestConnect::unusableTraits_data() {
    // A null array only deletes the file; the garbled one gives speed-bit the value "maybe".
    QTest::addColumn<QByteArray>("file"); // null: none
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("garbled") << QByteArray("trait;value\nspeed-bit;maybe\n");
}

// The type is still the listed one, but nothing of what it offers is assumed:
// the window works on with the traits of an undescribed type and names the file.
void TestConnect::unusableTraits() {
    QFETCH(QByteArray, file);
    ConnectFixture f;
    QFile::remove(f.windows.path("controller/orvan/traits.txt"));
    if (!file.isNull())
        f.windows.writeFile("controller/orvan/traits.txt", file);
    SimProcess sim({"--axes", "1 orvan"});
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY2(f.said.messages[0].text.contains("controller/orvan/traits.txt"),
             qPrintable(f.said.messages[0].text));
    QVERIFY(Link.Connected);
    QCOMPARE(Link.Controller.shownWord(), QString("orvan"));
    // The traits fall back to a default ControllerTraits, so the nsave label and the scale-factor
    // item stay as for any undescribed type.
    QVERIFY(Link.Controller.traits == ControllerTraits{});
    QCOMPARE(Link.LastAxis, 3); // no stop after the device's two numbers
    QCOMPARE(f_main->btn_nsave->text(), QString("nsave"));
    QVERIFY(f_main->mi_scalefactor->isEnabled());
    QVERIFY(!CommandTable.isEmpty());
}

void TestConnect::disconnectSendsEmptyLinesOnlyWhenConnected() {
    ConnectFixture f;
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    bool answer = true;
    // The flag lets the same peer answer identify in the first session and stay silent in the
    // second. The received bytes add up across both sessions: the first ends in two empty lines,
    // and the second ends right after its identify.
    peer.setScript([&answer](const QByteArray &line) {
        return ScriptedPeer::Answer{answer && line == "1 nidentify" ? "Tarvex 1.0\r\n" : ""};
    });
    PointLinkAt(peer);
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    QVERIFY(Link.Connected);
    f_main->mi_discnntClick();
    QVERIFY(!Link.LinkOpen);
    QTRY_VERIFY(peer.programHungUp());
    QCOMPARE(peer.received(), QByteArray("1 nidentify\r\n\r\n\r\n"));

    answer = false;
    f_main->mi_connectClick();
    QVERIFY(Link.LinkOpen);
    QVERIFY(!Link.Connected);
    f_main->mi_discnntClick();
    QTRY_VERIFY(peer.programHungUp());
    QVERIFY(peer.received().endsWith("\r\n\r\n1 nidentify\r\n"));
}

void TestConnect::hostileIdentifyReply() {
    ConnectFixture f;
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // The reply is 6000 bytes of one non-printing byte, with a NUL at index 3. The type falls back
    // to "unknown", and every character of the title must be printable.
    QByteArray junk(6000, '\x07');
    junk[3] = '\0';
    peer.setScript([junk](const QByteArray &) { return ScriptedPeer::Answer{junk + "\r\n"}; });
    PointLinkAt(peer);
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    QCOMPARE(Link.Controller.shownWord(), QString("unknown"));
    for (const QChar c : f_main->windowTitle())
        QVERIFY(c.isPrint());
}

void TestConnect::closingTheProgressWindowCancelsTheScan() {
    ConnectFixture f;
    // begin(16) starts a scan; pressing Escape in the progress dialog must both hide it and set
    // the cancelled flag on the progress object.
    const ScanProgress progress = f_consts->progress();
    progress.begin(16);
    f_consts->show();
    QVERIFY(!progress.cancelled());
    QTest::keyClick(f_consts, Qt::Key_Escape);
    QVERIFY(progress.cancelled());
    QVERIFY(!f_consts->isVisible());
}

void TestConnect::progressWindows_data() {
    QTest::addColumn<bool>("waitWindow");
    QTest::newRow("Connecting-Status") << false;
    QTest::newRow("Waiting-Period") << true;
}

// X creates the native window at the size the dialog has before its first show,
// and the events processed while it shows take that size back: a dialog left at
// the small default of an owned window came up squashed the first time. The
// moving bar itself is lime, whatever colour the style gives it.
void TestConnect::progressWindows() {
    QFETCH(bool, waitWindow);
    ConnectFixture f;
    // The cast gives the conditional one type, since the two dialogs have different classes.
    QDialog *window = waitWindow ? static_cast<QDialog *>(f_waittime) : f_consts;
    QProgressBar *bar = waitWindow ? f_waittime->pgb_time : f_consts->pgb_connnect;
    // The 200 by 40 floor is checked before the first show and again after the events that follow
    // it.
    const auto designSized = [window] { return window->width() >= 200 && window->height() >= 40; };
    QVERIFY2(designSized(),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
    window->show();
    QApplication::processEvents();
    QVERIFY(designSized());
    QVERIFY(bar->height() > 10);

    // A full bar must be exactly lime at its centre; at the minimum value the centre must be some
    // other colour.
    bar->setRange(1, 100);
    bar->setValue(100);
    const QImage full = bar->grab().toImage();
    QCOMPARE(full.pixelColor(full.rect().center()), QColor(0, 255, 0));
    bar->setValue(1);
    const QImage empty = bar->grab().toImage();
    QVERIFY(empty.pixelColor(empty.rect().center()) != QColor(0, 255, 0));
    window->hide();
}

namespace {
// tarvexctl on the simulator's TCP link, started as a script starts it.
void startCtl(QProcess &process, quint16 port, const QStringList &arguments) {
    // The fixed arguments point tarvexctl at the source data and the simulator's port, with 3 as
    // the last controller. The caller's subcommand comes after them.
    process.start(TARVEXCTL_PATH,
                  QStringList{"--data", SourceDataDir(), "--tcp",
                              "127.0.0.1:" + QString::number(port), "--last-controller", "3"} +
                      arguments);
    QVERIFY(process.waitForStarted(60000));
}
} // namespace

// A TCP controller answers whoever connected last: while one program has the
// link the other is refused and told who has it, and a holder that was killed
// leaves nothing in the way.
void TestConnect::oneUserPerLink() {
    ConnectFixture f;
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    QTemporaryDir work;
    QFile list(work.filePath("pause.sc2"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The list's "pause" makes the holder stop while it keeps the link open. The loop reads its
    // stderr for up to 120 seconds until "pause" appears, so the window connects only once the
    // link is taken.
    list.write("pause\n1 np\n");
    list.close();

    QProcess holder;
    startCtl(holder, sim.port(), {"run", list.fileName()});
    QByteArray said;
    for (QDeadlineTimer bound(120000); !said.contains("pause") && !bound.hasExpired();) {
        holder.waitForReadyRead(100);
        said += holder.readAllStandardError();
    }
    QVERIFY2(said.contains("pause"), said.constData());
    f_main->mi_connectClick();
    // The refusal names tarvexctl and the holder's process id.
    QCOMPARE(f.said.messages.value(0).text,
             QString("Port owned by other process! (in use by tarvexctl, pid %1)")
                 .arg(holder.processId()));
    QVERIFY(!Link.LinkOpen);

    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished(60000));
    f.said.messages.clear();
    f_main->mi_connectClick();
    QVERIFY2(f.said.messages.isEmpty(), qPrintable(f.said.messages.value(0).text));
    QVERIFY(Link.Connected);

    QProcess second;
    // Now the window has the link, so a scan by a second tarvexctl exits with code 3. Its stderr
    // names this test program's file name and process id, and a query on axis 1 still works
    // afterwards.
    startCtl(second, sim.port(), {"scan"});
    QVERIFY(second.waitForFinished(120000));
    QCOMPARE(second.exitCode(), 3);
    QVERIFY(QString::fromUtf8(second.readAllStandardError())
                .contains(QString("cannot open 127.0.0.1:%1: in use by %2, pid %3")
                              .arg(sim.port())
                              .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                              .arg(QCoreApplication::applicationPid())));
    QVERIFY2(Query(QString(), "np", 1), "the window keeps its link");
}

TARVEX_TEST_MAIN(TestConnect)
#include "tst_connect.moc"
