#include "link/serialtransport.h"

#include "link/linkerror.h"

#include <QFileInfo>

namespace {
constexpr qint64 PortBufferBytes = 64 * 1024;
}

SerialTransport::SerialTransport(const QString &portName, const QString &baudRate)
    : SerialTransport(std::make_unique<QSerialPort>(), portName, baudRate) {}

SerialTransport::SerialTransport(std::unique_ptr<QSerialPort> p, const QString &portName,
                                 const QString &baudRate)
    : Transport(*p), port(std::move(p)) {
    bool ok = false;
    const int baud = baudRate.trimmed().toInt(&ok);
    if (!ok || baud <= 0) {
        failOpen(LinkError::InvalidSetting,
                 QString("speed \"%1\" is not a number of baud").arg(baudRate));
        return;
    }
    if (portName.isEmpty()) {
        failOpen(LinkError::InvalidSetting, "no serial device given");
        return;
    }
    port->setPortName(portName);
    port->setReadBufferSize(PortBufferBytes);
    if (!port->open(QIODevice::ReadWrite)) {
        failOpen(codeForOpenFailure(portName), systemSays(port->errorString()) + ": " + portName);
        return;
    }
    const bool configured = port->setBaudRate(baud) && port->setDataBits(QSerialPort::Data8) &&
                            port->setParity(QSerialPort::NoParity) &&
                            port->setStopBits(QSerialPort::OneStop) &&
                            port->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        failOpen(LinkError::InvalidSetting, QString("%1 does not take %2 baud, 8N1: %3")
                                                .arg(portName)
                                                .arg(baud)
                                                .arg(systemSays(port->errorString())));
        port->close();
    }
}

// Qt reports a device locked by another process as a permission error; a device
// we may read and write can only have failed for that reason.
int SerialTransport::codeForOpenFailure(const QString &portName) const {
    switch (port->error()) {
    case QSerialPort::DeviceNotFoundError:
        return LinkError::NoSuchDevice;
    case QSerialPort::PermissionError: {
        const QFileInfo node(portName);
        return node.isReadable() && node.isWritable() ? LinkError::DeviceBusy
                                                      : LinkError::PermissionDenied;
    }
    default:
        return LinkError::IoError;
    }
}

// A hung-up line reads end-of-file, which Qt reports as a read error; a pulled
// device reports a resource error. Either way nothing more will come.
bool SerialTransport::peerGone() const {
    const auto state = port->error();
    return !port->isOpen() || state == QSerialPort::ReadError ||
           state == QSerialPort::ResourceError;
}

void SerialTransport::discardDeviceInput() {
    if (port->isOpen())
        port->clear(QSerialPort::Input);
}

// A line held back by the other side must not collect our commands for later.
void SerialTransport::abandonOutput() {
    if (port->isOpen())
        port->clear(QSerialPort::Output);
}

int SerialTransport::close() {
    const int code = error;
    port->close();
    return code;
}
