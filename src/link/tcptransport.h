/*
 * Connects on construction, waiting up to ConnectTimeoutMs, and lingers up to LingerSeconds on
 * close so that queued commands still go out.
 */
#pragma once

#include "link/transport.h"

#include <QTcpSocket>
#include <memory>

class TcpTransport : public Transport {
public:
    // Connects within ConnectTimeoutMs; openError() and openDetail() tell the outcome.
    TcpTransport(const QString &address, const QString &port);
    bool peerGone() const override;
    int close() override;

    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int LingerSeconds = 5;

protected:
    void discardDeviceInput() override;
    void abandonOutput() override;

private:
    // Takes the socket first so that the Transport base can be built on it.
    TcpTransport(std::unique_ptr<QTcpSocket> socket, const QString &address, const QString &port);
    QString whyNotConnected(const QString &where) const;

    std::unique_ptr<QTcpSocket> socket;
};
