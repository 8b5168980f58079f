#include "link/tcptransport.h"

#include "link/linkerror.h"
#include "link/tcpport.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {
int codeFor(QAbstractSocket::SocketError e) {
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
        return LinkError::ConnectionRefused;
    case QAbstractSocket::HostNotFoundError:
        return LinkError::HostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return LinkError::TimedOut;
    case QAbstractSocket::NetworkError:
        return LinkError::HostUnreachable;
    case QAbstractSocket::RemoteHostClosedError:
        return LinkError::PeerClosed;
    case QAbstractSocket::SocketAccessError:
        return LinkError::PermissionDenied;
    default:
        return LinkError::IoError;
    }
}

// Closing must not throw away a command still on its way to the controllers.
void enableLinger(QTcpSocket &socket) {
    const linger value{1, TcpTransport::LingerSeconds};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

// Caps what the socket buffers while the program is not reading, so that a
// talkative peer is held back by the network instead of filling our memory.
constexpr qint64 SocketBufferBytes = 64 * 1024;
// Bounds the purge against a peer that sends without pause.
constexpr int MaxPurgeRounds = 64;
} // namespace

TcpTransport::TcpTransport(const QString &address, const QString &port)
    : TcpTransport(std::make_unique<QTcpSocket>(), address, port) {}

TcpTransport::TcpTransport(std::unique_ptr<QTcpSocket> s, const QString &address,
                           const QString &port)
    : Transport(*s), socket(std::move(s)) {
    const auto number = TcpPortNumber(port);
    if (!number) {
        failOpen(LinkError::InvalidSetting,
                 QString("TCP/IP port \"%1\" is not a number from 1 to 65535").arg(port));
        return;
    }
    const QString host = address.trimmed();
    if (host.isEmpty()) {
        failOpen(LinkError::InvalidSetting, "no TCP/IP address given");
        return;
    }
    socket->setReadBufferSize(SocketBufferBytes);
    socket->connectToHost(host, *number);
    if (!socket->waitForConnected(ConnectTimeoutMs)) {
        failOpen(codeFor(socket->error()), whyNotConnected(host + ':' + QString::number(*number)));
        socket->abort();
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    enableLinger(*socket);
}

QString TcpTransport::whyNotConnected(const QString &where) const {
    if (socket->error() == QAbstractSocket::ConnectionRefusedError)
        return "connection refused by " + where;
    if (socket->error() == QAbstractSocket::SocketTimeoutError)
        return QString("no answer from %1 within %2 s").arg(where).arg(ConnectTimeoutMs / 1000);
    return systemSays(socket->errorString()) + ": " + where;
}

// Asking the kernel first keeps a purge of an idle line to one cheap call.
void TcpTransport::discardDeviceInput() {
    for (int round = 0; round < MaxPurgeRounds; ++round) {
        int pending = 0;
        if (::ioctl(int(socket->socketDescriptor()), FIONREAD, &pending) != 0 || pending <= 0)
            return;
        socket->waitForReadyRead(0);
        socket->readAll();
    }
}

// A peer that takes nothing for seconds is as good as gone; dropping the
// connection makes every later receive fail at once instead of waiting.
void TcpTransport::abandonOutput() {
    socket->abort();
}

bool TcpTransport::peerGone() const {
    return socket->state() != QAbstractSocket::ConnectedState;
}

int TcpTransport::close() {
    socket->close();
    return socket->state() == QAbstractSocket::UnconnectedState ? LinkError::Ok
                                                                : LinkError::IoError;
}
