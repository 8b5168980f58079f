/*
 * Opens the serial device on construction at the given speed, 8N1 without flow control, and
 * reports any failure through failOpen.
 */
#pragma once

#include "link/transport.h"

#include <QSerialPort>
#include <memory>

// 8 data bits, no parity, one stop bit, no flow control.
class SerialTransport : public Transport {
public:
    SerialTransport(const QString &portName, const QString &baudRate);
    bool peerGone() const override;
    int close() override;

protected:
    void discardDeviceInput() override;
    void abandonOutput() override;

private:
    // Takes the port first so that the Transport base can be built on it before the member that
    // owns it.
    SerialTransport(std::unique_ptr<QSerialPort> port, const QString &portName,
                    const QString &baudRate);
    int codeForOpenFailure(const QString &portName) const;

    std::unique_ptr<QSerialPort> port;
};
