/*
 * Drives the started main window against either a simulated controller process reached over TCP or
 * a scripted peer whose reply a lambda picks for each received line, then reads the results back
 * from the widgets. It checks the painted colour of the move indicator, the position label, the
 * history lines, the polling timer and the messages the recorder caught. Each slot builds its own
 * PanelFixture, connects with mi_connectClick and calls the button handlers directly, so each
 * handler has run before the next check. QTRY waits cover what arrives later through polling.
 */
#include "common/colours.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "mainwin/u_waittime.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Allowance for a whole simulated move to finish, well above the five seconds QTRY_VERIFY waits by
// default.
constexpr int MoveTimeoutMs = 15000;

// Reads the colour the widget painted rather than a property, so the check sees what the operator
// sees; in these tests the move label shows Lime at rest and Red while moving.
bool shows(const QWidget *label, const QColor &colour) {
    return PaintedColour(label) == colour;
}

// A "tarvex" controller on axis 1, at rest at 1.25 inside its closed-loop window.
ScriptedPeer::Answer restingAxis(const QByteArray &line) {
    // Lines are matched in turn; anything not named, such as a position query, gets the resting
    // position, which the panel shows as "+0001.250000".
    if (line == "1 nidentify")
        return {"Tarvex 1.62\r\n"};
    if (line.endsWith("nst"))
        return {"32\r\n"};
    if (line.endsWith("getswst"))
        return {"0 0\r\n"};
    return {"1.250000\r\n"};
}

// A started main window with the shipped controller data.
struct PanelFixture {
    // Declared before windows, so it is built first and destroyed last and outlives everything
    // windows sets up.
    MessageRecorder said;
    WindowsFixture windows;
    PanelFixture() {
        // Installed before show(), so the data is present from the window's first showing.
        windows.installControllerData();
        f_main->show();
    }
};
} // namespace

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    void moveSeenThroughThePanel();
    void stopAllDuringAMove();
    void silentControllerSlowsPollingAndRecovers();
    void calculatorSendsToTheGroup();
    void lostConnectionEndsTheLink_data();
    void lostConnectionEndsTheLink();
    void showAliveLeavesThePollingAlone();
    void resetOverTcpReconnects();
    void closingDuringTheResetWaitKeepsTheLinkClosed();
};

void TestPanel::moveSeenThroughThePanel() {
    PanelFixture f;
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QVERIFY(f_main->Timer1->isActive());
    QTRY_VERIFY(shows(f_main->lb_move, Colour::Lime));

    f_main->fle_target->setValue(12.5);
    f_main->btn_nmClick();
    // The move command is the first history line after connecting: the target with six decimals,
    // then the axis, then nm.
    QCOMPARE(f_main->history().lines().first(), QString("12.500000 1 nm"));
    QTRY_VERIFY(shows(f_main->lb_move, Colour::Red));
    // While the label is Red the move and close buttons are disabled; they come back once it
    // returns to Lime.
    QVERIFY(!f_main->btn_nm->isEnabled());
    QVERIFY(!f_main->btn_close->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(shows(f_main->lb_move, Colour::Lime), MoveTimeoutMs);
    QVERIFY(f_main->btn_nm->isEnabled());
    // The position label pads to a sign, four integer digits and six decimals.
    QTRY_COMPARE(f_main->lb_pos->text(), QString("+0012.500000"));
    QVERIFY(f.said.messages.isEmpty());
}

void TestPanel::stopAllDuringAMove() {
    PanelFixture f;
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    f_main->fle_target->setValue(45);
    f_main->btn_nmClick();
    QTRY_VERIFY(shows(f_main->lb_move, Colour::Red));
    f_main->btn_stopallClick();
    // The stop goes out as the literal history entry "Ctrl+c", after the move command.
    QCOMPARE(f_main->history().lines().last(), QString("Ctrl+c"));
    QTRY_VERIFY(shows(f_main->lb_move, Colour::Lime));
    // A position short of the target shows that the move was cut off rather than finished.
    QTRY_VERIFY(f_main->lb_pos->text() != "+0045.000000");
    // Half a second of further polling must not show the axis moving again.
    QTest::qWait(500);
    QVERIFY(shows(f_main->lb_move, Colour::Lime)); // it stays stopped
}

void TestPanel::silentControllerSlowsPollingAndRecovers() {
    PanelFixture f;
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // Atomic because the test flips it while the peer keeps calling the script; an empty Answer
    // makes the peer stay silent.
    std::atomic<bool> answering = true;
    peer.setScript([&answering](const QByteArray &line) {
        return answering ? restingAxis(line) : ScriptedPeer::Answer{};
    });
    PointLinkAt(peer);
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    // mi_connectClick has connected by the time it returns, so no wait is needed here.
    QVERIFY(Link.Connected);
    // Set after connecting; the timer takes the new interval on a later tick, hence the QTRY.
    TestLink().PollInterval = 20;
    QTRY_COMPARE(f_main->Timer1->interval(), 20);
    QTRY_COMPARE(f_main->lb_pos->text(), QString("+0001.250000"));

    answering = false;
    // Silence raises the interval tenfold, from 20 to 200 ms, and the position turns to hashes,
    // yet the timer keeps running so returning answers are noticed.
    QTRY_COMPARE(f_main->Timer1->interval(), 200);
    QTRY_COMPARE(f_main->lb_pos->text(), QString("###########"));
    QVERIFY(f_main->Timer1->isActive());

    answering = true;
    // Recovery can take several slow 200 ms rounds, so the wait is stretched to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f_main->Timer1->interval(), 20, 5000);
    QTRY_COMPARE(f_main->lb_pos->text(), QString("+0001.250000"));
    QVERIFY(f.said.messages.isEmpty());
}

void TestPanel::calculatorSendsToTheGroup() {
    PanelFixture f;
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QVERIFY(f_main->gbx_multi_axis->isEnabled());
    // Inverting the selection here ticks the axes, which enables the send button.
    f_main->btn_invClick();
    QVERIFY(f_main->btn_rbbt->isEnabled());
    f_main->ed_rbbtcmd->setText("2 np");
    f_main->btn_rbbtClick();
    const QStringList lines = f_main->history().lines();
    // The command goes out once per ticked axis with the axis number put after its first word: "2
    // np" becomes "2 1 np", "2 2 np", "2 3 np", each followed by its reply, six lines in all.
    QCOMPARE(lines.mid(0, 2), (QStringList{"2 1 np", "   0.000000"}));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[4], QString("2 3 np"));
    // The text stays and is selected, so the next typing replaces it.
    QCOMPARE(f_main->ed_rbbtcmd->selectedText(), QString("2 np"));

    f_main->btn_deselClick();
    QVERIFY(!f_main->btn_rbbt->isEnabled());
    QTest::keyClick(f_main->ed_rbbtcmd, Qt::Key_Return);
    QCOMPARE(f_main->history().lines().size(), 6); // nothing ticked: Enter does nothing
}

void TestPanel::lostConnectionEndsTheLink_data() {
    QTest::addColumn<bool>("overPty");
    QTest::newRow("TCP peer closes") << false;
    QTest::newRow("pty's other end closes") << true;
}

// The window must not go on showing a connection that is gone: the link ends as
// Disconnect ends it, without the empty lines nobody would receive, and the
// operator is told once where it went.
void TestPanel::lostConnectionEndsTheLink() {
    QFETCH(bool, overPty);
    PanelFixture f;
    ScriptedPeer peer(overPty ? ScriptedPeer::Kind::Pty : ScriptedPeer::Kind::Tcp);
    std::atomic<int> positions = 0;
    peer.setScript([&positions](const QByteArray &line) {
        ScriptedPeer::Answer answer = restingAxis(line);
        // Short-circuiting keeps the counter for position queries only; the third " np" reply
        // carries the hang-up, after two full polls have worked.
        answer.hangUp = line.endsWith(" np") && ++positions == 3;
        return answer;
    });
    PointLinkAt(peer);
    // The loss message names the device path for a pty and address:port for TCP.
    const QString place = overPty ? peer.devicePath() : "127.0.0.1:" + Link.TcpPort;
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    QVERIFY(Link.Connected);
    TestLink().PollInterval = 20;
    // The link closes on its own; ten seconds leaves room for three polls at 20 ms and the close.
    QTRY_VERIFY_WITH_TIMEOUT(!Link.LinkOpen, 10000);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Error:"));
    QCOMPARE(f.said.messages[0].text, "The connection to " + place + " was lost.");
    QCOMPARE(f_main->windowTitle(), QString("TarvexTerm"));
    QVERIFY(!f_main->Timer1->isActive());
    QVERIFY(!f_main->btn_nm->isEnabled());
    QVERIFY(!f_main->lb_pos->isVisible());
    QVERIFY(f_main->mi_connect->isEnabled());
    // Two line endings in a row would mean an empty line was written to the lost link.
    QVERIFY(!peer.received().contains("\r\n\r\n"));
    // After a further wait the count is still one, so the loss is reported once and not on every
    // tick.
    QTest::qWait(200);
    QCOMPARE(f.said.messages.size(), 1);
}

// The check mark and the spinner change, nothing else: the polling timer stays
// off while a command or a scan holds it off.
void TestPanel::showAliveLeavesThePollingAlone() {
    PanelFixture f;
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    // AxisPresent is set directly and RefreshControls is run, so the alive label appears without
    // any polling.
    TestLink().AxisPresent[1] = true;
    f_main->RefreshControls();
    QVERIFY(f_main->lb_alive->isVisible());
    // Stopping the timer stands in for a command or scan holding polling off.
    f_main->Timer1->stop();
    f_main->mi_alive->trigger();
    QVERIFY(!f_main->mi_alive->isChecked());
    QVERIFY(!f_main->lb_alive->isVisible());
    f_main->mi_alive->trigger();
    QVERIFY(f_main->lb_alive->isVisible());
    // Toggling the menu twice must not have restarted the timer.
    QVERIFY(!f_main->Timer1->isActive());
}

void TestPanel::resetOverTcpReconnects() {
    PanelFixture f;
    SimProcess sim({"--axes", "1 orvan"});
    sim.useTcp();
    f_main->mi_connectClick();
    // btn_resetClick returns only after the reset's wait, so the reconnection is done by the time
    // the checks run.
    f_main->btn_resetClick();
    const QStringList lines = f_main->history().lines();
    QCOMPARE(lines.value(0), QString("reset"));
    QCOMPARE(lines.value(1), QString("  Temporary disconnected by RESET!"));
    QVERIFY(Link.Connected);
    QVERIFY(Link.LinkOpen);
    QVERIFY(f.said.messages.isEmpty()); // closing the connection itself is no loss
    f_main->ExecCommand("1 np", CommandEdit::None);
    // A command after the reset gets its reply, so the reconnected link carries traffic.
    QCOMPARE(f_main->history().lines().last(), QString("   0.000000"));
}

// The wait window lets the close box through: the command still holds the
// link, so the close asks; stopped and closed, the program has said goodbye,
// and the reset's wait must not open the link or start the poll again after it.
void TestPanel::closingDuringTheResetWaitKeepsTheLinkClosed() {
    PanelFixture f;
    SimProcess sim({"--axes", "1 orvan"});
    sim.useTcp();
    f_main->mi_connectClick();
    // The recorder answers yes to the question the close raises.
    f.said.answerYes = true;
    bool closedInTheWait = false;
    QTimer closer;
    // Checks every 10 ms and closes the main window once, the first time the wait window is
    // visible.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (f_waittime.ifMade() && f_waittime->isVisible() && !closedInTheWait) {
            closedInTheWait = true;
            f_main->close();
        }
    });
    closer.start(10);
    f_main->btn_resetClick();
    QVERIFY(closedInTheWait);
    // The close raised exactly one question, offering Stop-and-close and Cancel.
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY(f.said.messages[0].answers == Answers::StopAndCloseCancel);
    QVERIFY(!f_main->isVisible());
    // Checked after btn_resetClick returns, so the end of the wait reopened neither the link nor
    // the poll.
    QVERIFY(!Link.LinkOpen);
    QVERIFY(!Link.Connected);
    QVERIFY(!f_main->Timer1->isActive());
}

TARVEX_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
