/*
 * Builds the modal dialog for serial and TCP link settings, working on a copy of the link's
 * settings in chosen. FormShow loads that copy and the controls from Link and fills the device
 * list from the port file; Scan replaces the list with the ports found. The last controller and
 * buggy-port support are written into chosen as they change, the other settings only by OK once
 * the TCP port has been checked. The dialog does not write Link itself; its maker reads Chosen()
 * afterwards.
 */
#include "link/u_port.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/widgetnames.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "link/portlist.h"
#include "link/tcpport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

WindowOnDemand<Tf_comport> f_comport(&MadeUnderMainWindow<Tf_comport>);

Tf_comport::Tf_comport(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_comport");
    setWindowTitle("Com-Port");
    setModal(true);

    cbx_cport = Named(new QCheckBox("Use Comport"), "cbx_cport");
    cmx_dev = Named(new QComboBox, "cmx_dev", "Device");
    // The list is filled at each opening, after the dialog took its size: the box
    // is made wide enough for any device path a machine gives ("/dev/ttyUSB10").
    cmx_dev->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Twenty characters keeps the box wide enough before the list is filled.
    cmx_dev->setMinimumContentsLength(20);
    btn_scanports = Named(new QPushButton("Scan for ports"), "btn_scanports");
    comx_speed = Named(new QComboBox, "comx_speed", "Speed");
    // Speeds are plain texts; FormShow selects one by matching Link.BaudRate exactly, so a rate
    // not in this list leaves no selection.
    comx_speed->addItems({"600", "1200", "2400", "9600", "19200", "38400", "57600", "115200"});
    cbx_failport = Named(new QCheckBox("Support for buggy ports"), "cbx_failport");
    ed_adr = Named(new QLineEdit, "ed_adr", "TCP/IP Address");
    ed_port = Named(new QLineEdit, "ed_port", "TCP/IP Port");
    spe_lctrl = Named(new QSpinBox, "spe_lctrl", "Define Last Controller");
    // Controller numbers run from 1 to 16.
    spe_lctrl->setRange(1, 16);
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *comport = new QGroupBox("Comport");
    auto *comportForm = new QFormLayout(comport);
    auto *deviceRow = new QHBoxLayout;
    deviceRow->addWidget(cmx_dev, 1);
    deviceRow->addWidget(btn_scanports);
    comportForm->addRow("Device", deviceRow);
    comportForm->addRow("Speed", comx_speed);
    comportForm->addRow(cbx_failport);

    auto *ethernet = new QGroupBox("Ethernet");
    auto *ethernetForm = new QFormLayout(ethernet);
    ethernetForm->addRow("TCP/IP Address", ed_adr);
    ethernetForm->addRow("TCP/IP Port", ed_port);

    auto *lastController = new QGroupBox("Define Last Controller");
    (new QHBoxLayout(lastController))->addWidget(spe_lctrl);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbx_cport);
    layout->addWidget(comport);
    layout->addWidget(ethernet);
    layout->addWidget(lastController);
    layout->addLayout(buttons);

    // These two take effect at once, even when the dialog is cancelled.
    connect(spe_lctrl, &QSpinBox::valueChanged, this,
            [this](int value) { chosen.LastController = value; });
    connect(cbx_failport, &QCheckBox::toggled, this, [this](bool on) { chosen.FailPort = on; });
    connect(btn_scanports, &QPushButton::clicked, this, &Tf_comport::btn_scanportsClick);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_comport::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_comport::FormShow() {
    // chosen must be reloaded before the controls are set, since setting the spin box and check
    // box fires the handlers that write into chosen; it also drops edits left by a previous
    // Cancel.
    chosen = Link.settings();
    spe_lctrl->setValue(Link.LastController);
    cbx_failport->setChecked(Link.FailPort);
    ed_adr->setText(Link.TcpAddress);
    ed_port->setText(Link.TcpPort);
    cbx_cport->setChecked(!Link.UseTcp);
    fillDevices(PortChoices(BasePath("ports-linux.cfg"), Link.SerialDevice, Link.UseTcp));
    // findText gives -1 when the stored device is not in the list, leaving no selection, which
    // makes OK keep the stored device and speed.
    cmx_dev->setCurrentIndex(cmx_dev->findText(Link.SerialDevice));
    comx_speed->setCurrentIndex(comx_speed->findText(Link.BaudRate));
}

void Tf_comport::fillDevices(const QStringList &devices) {
    // Cleared first so entries do not pile up over repeated shows and scans.
    cmx_dev->clear();
    cmx_dev->addItems(devices);
}

void Tf_comport::btn_scanportsClick() {
    fillDevices(ScannedPortChoices(ScanPorts()));
    // With an empty scan result the index stays -1, so OK will not store the device.
    cmx_dev->setCurrentIndex(0);
}

// Without a device and a speed there is nothing sound to store, so the link
// settings stay exactly as they were. A port that no connection could use is
// refused before it is stored; an empty one is left for a serial link.
void Tf_comport::btn_okClick() {
    // The port is checked whenever TCP is chosen, and for a serial link only when some port text
    // is given: serial with a blank port passes, serial with "abc" is refused.
    const bool portNeeded = !cbx_cport->isChecked() || !ed_port->text().trimmed().isEmpty();
    if (portNeeded && !TcpPortNumber(ed_port->text())) {
        ShowMessage(MessageKind::Error, "Error:",
                    "The TCP/IP Port \"" + ed_port->text() + "\" is not a number from 1 to 65535.");
        // The dialog stays open with the bad port selected for correction.
        ed_port->setFocus();
        ed_port->selectAll();
        return;
    }
    // Both combo boxes must have a selection; with an empty device list, even a TCP address typed
    // here is not stored.
    if (cmx_dev->currentIndex() >= 0 && comx_speed->currentIndex() >= 0) {
        chosen.SerialDevice = cmx_dev->currentText();
        chosen.BaudRate = comx_speed->currentText();
        chosen.TcpAddress = ed_adr->text();
        chosen.TcpPort = ed_port->text();
        chosen.UseTcp = !cbx_cport->isChecked();
    }
    // Accepts even when nothing was stored, so the maker still applies the last controller and
    // buggy-port choice.
    accept();
}
