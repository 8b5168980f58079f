/*
 * Opens the port dialog through the main window's menu and plays it from the inside, then reads
 * the Link settings back. WhenModalShows runs a step once the modal dialog is up, because
 * mi_portClick returns only after the dialog closes. The device list comes from ports-linux.cfg
 * written into the fixture's folder. A checked cbx_cport means a serial link and an unchecked one
 * means TCP.
 */
#include "link/linkstate.h"
#include "link/u_port.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

class TestPortDialog : public QObject {
    Q_OBJECT
private slots:
    void configuredDeviceIsListedAndSelected();
    void okStoresTheChoice();
    void cancelKeepsImmediateChanges();
    void missingPortListChangesNothing();
    void portMustBeANumberFrom1To65535_data();
    void portMustBeANumberFrom1To65535();
    void portMenuPausesPolling();
};

void TestPortDialog::configuredDeviceIsListedAndSelected() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.writeFile("ports-linux.cfg", "/dev/ttyS0\n/dev/ttyUSB0\n");
    f_main->show();
    TestLink().SerialDevice = "/dev/pts/9";
    TestLink().BaudRate = "38400";
    f_comport->FormShow();
    // The configured device is not among the file's two lines, so the dialog adds it as a third
    // entry and selects it.
    QCOMPARE(f_comport->cmx_dev->count(), 3);
    QCOMPARE(f_comport->cmx_dev->currentText(), QString("/dev/pts/9"));
    QCOMPARE(f_comport->comx_speed->currentText(), QString("38400"));
    QVERIFY(f_comport->cbx_cport->isChecked());
}

void TestPortDialog::okStoresTheChoice() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.writeFile("ports-linux.cfg", "/dev/ttyS0\n/dev/ttyUSB0\n");
    f_main->show();
    const auto step = WhenModalShows([] {
        f_comport->cmx_dev->setCurrentText("/dev/ttyUSB0");
        f_comport->comx_speed->setCurrentText("115200");
        f_comport->ed_adr->setText("127.0.0.1");
        f_comport->ed_port->setText("4001");
        f_comport->cbx_cport->setChecked(false);
        f_comport->btn_ok->click();
    });
    // Returns after the step's OK click; the unchecked cbx_cport turns UseTcp on.
    f_main->mi_portClick();
    QCOMPARE(Link.SerialDevice, QString("/dev/ttyUSB0"));
    QCOMPARE(Link.BaudRate, QString("115200"));
    QCOMPARE(Link.TcpAddress, QString("127.0.0.1"));
    QCOMPARE(Link.TcpPort, QString("4001"));
    QVERIFY(Link.UseTcp);
}

void TestPortDialog::cancelKeepsImmediateChanges() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.writeFile("ports-linux.cfg", "/dev/ttyS0\n");
    f_main->show();
    const auto step = WhenModalShows([] {
        // The fail-port box and the controller spin box take effect at once, so Cancel keeps them;
        // the spin box sets LastController and LastAxis alike, while the typed address is dropped.
        f_comport->cbx_failport->setChecked(true);
        f_comport->spe_lctrl->setValue(4);
        f_comport->ed_adr->setText("10.9.9.9");
        f_comport->btn_cancel->click();
    });
    f_main->mi_portClick();
    QVERIFY(Link.FailPort);
    QCOMPARE(Link.LastController, 4);
    QCOMPARE(Link.LastAxis, 4);
    QCOMPARE(Link.TcpAddress, QString());
}

void TestPortDialog::missingPortListChangesNothing() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    const auto step = WhenModalShows([] {
        // With no port list file the device list is empty.
        QCOMPARE(f_comport->cmx_dev->count(), 0);
        f_comport->ed_port->setText("4001");
        f_comport->cbx_cport->setChecked(false);
        f_comport->btn_ok->click();
    });
    f_main->mi_portClick();
    // OK without a port list leaves the link settings alone: the device stays /dev/ttyS0, and the
    // TCP choice and the typed port are not taken.
    QCOMPARE(Link.SerialDevice, QString("/dev/ttyS0"));
    QCOMPARE(Link.TcpPort, QString());
    QVERIFY(!Link.UseTcp);
}

void TestPortDialog::portMustBeANumberFrom1To65535_data() {
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("taken");
    // Each row gives the link kind, the typed port and whether OK accepts it; blanks around a
    // number are allowed and the port is stored as typed, blanks included, and an empty port
    // passes only for a serial link.
    QTest::newRow("4001") << false << "4001" << true;
    QTest::newRow("65535 with blanks") << false << " 65535 " << true;
    QTest::newRow("0") << false << "0" << false;
    QTest::newRow("65536") << false << "65536" << false;
    QTest::newRow("-1") << false << "-1" << false;
    QTest::newRow("letters") << false << "40o1" << false;
    QTest::newRow("empty for TCP") << false << "" << false;
    QTest::newRow("empty for a serial link") << true << "" << true;
    QTest::newRow("letters for a serial link") << true << "x" << false;
}

// A refused port keeps the dialog open and every link setting as it was.
void TestPortDialog::portMustBeANumberFrom1To65535() {
    QFETCH(bool, serial);
    QFETCH(QString, port);
    QFETCH(bool, taken);
    MessageRecorder said;
    WindowsFixture windows;
    windows.writeFile("ports-linux.cfg", "/dev/ttyS0\n");
    f_main->show();
    bool stayedOpen = false;
    const auto step = WhenModalShows([&] {
        f_comport->ed_adr->setText("127.0.0.1");
        f_comport->ed_port->setText(port);
        f_comport->cbx_cport->setChecked(serial);
        f_comport->btn_ok->click();
        // Read right after the OK click: a refusal leaves the dialog visible, and Cancel then
        // closes it so mi_portClick can return.
        stayedOpen = f_comport->isVisible();
        if (stayedOpen)
            f_comport->btn_cancel->click();
    });
    f_main->mi_portClick();
    QCOMPARE(stayedOpen, !taken);
    // UseTcp turns on only for an accepted TCP row; a refused row leaves both it and TcpPort at
    // their starting values.
    QCOMPARE(Link.UseTcp, taken && !serial);
    QCOMPARE(Link.TcpPort, taken ? port : QString());
    const QString refusal = "The TCP/IP Port \"" + port + "\" is not a number from 1 to 65535.";
    // The refusal quotes the port as typed and must appear exactly once for a refused row and
    // never for an accepted one.
    const auto refusals = std::count_if(said.messages.cbegin(), said.messages.cend(),
                                        [&](const auto &m) { return m.text == refusal; });
    QCOMPARE(refusals, taken ? 0 : 1);
}

void TestPortDialog::portMenuPausesPolling() {
    MessageRecorder said;
    WindowsFixture windows;
    f_main->show();
    // Started by hand so the dialog has a running timer to pause.
    f_main->Timer1->start();
    bool pollingDuringDialog = true;
    const auto step = WhenModalShows([&pollingDuringDialog] {
        // Sampled while the dialog is open.
        pollingDuringDialog = f_main->Timer1->isActive();
        f_comport->btn_cancel->click();
    });
    f_main->mi_portClick();
    QVERIFY(!pollingDuringDialog);
    QVERIFY(!f_main->Timer1->isActive()); // nothing is connected, so it stays off
}

TARVEX_TEST_MAIN(TestPortDialog)
#include "tst_portdialog.moc"
