/*
 * Keeps the program's one open transport with the link lock beside it, and passes every send,
 * receive, poll and purge through that transport. Without a transport those calls do nothing,
 * return nothing, or report not open. OpenTransport resets the out-of-step bookkeeping, takes the
 * lock, then opens TCP or serial and records the result in the link state; CloseLink gives both
 * back and resets the bookkeeping again.
 */
#include "link/link.h"

#include "link/linkerror.h"
#include "link/linklock.h"
#include "link/linkstate_private.h"
#include "link/outofstep.h"
#include "link/serialtransport.h"
#include "link/tcptransport.h"

#include <QDir>
#include <memory>

namespace {
std::unique_ptr<Transport> current;
// Held from open to close, so that no other program takes the link meanwhile.
std::unique_ptr<LinkLock> heldLock;

// A refused open is recorded like a failed one; returning false lets the caller return it
// directly.
bool refuse(int code, const QString &detail) {
    WritableLink().OpenError = code;
    WritableLink().OpenErrorDetail = detail;
    WritableLink().LinkOpen = false;
    return false;
}

// The transport is kept only when its open reported Ok; otherwise it is destroyed as this returns.
template <typename T> bool adopt(std::unique_ptr<T> opened) {
    WritableLink().OpenError = opened->openError();
    WritableLink().OpenErrorDetail = opened->openDetail();
    WritableLink().LinkOpen = Link.OpenError == LinkError::Ok;
    if (Link.LinkOpen)
        current = std::move(opened);
    return Link.LinkOpen;
}
} // namespace

// The lock comes first: connecting to a TCP controller already takes it from
// whoever talks to it.
bool OpenTransport() {
    // The earlier transport and lock go first, so reopening does not find this program's own lock
    // still held.
    current.reset();
    heldLock.reset();
    StartInStep();
    LinkLockTaking lock = TakeLinkLock(Link.settings());
    // A holder elsewhere is DeviceBusy, any other lock failure IoError. A null lock with an empty
    // refusal (a serial device not there) goes on to the open.
    if (!lock.refusal.isEmpty())
        return refuse(lock.held ? LinkError::DeviceBusy : LinkError::IoError, lock.refusal);
    const bool opened =
        Link.UseTcp ? adopt(std::make_unique<TcpTransport>(Link.TcpAddress, Link.TcpPort))
                    : adopt(std::make_unique<SerialTransport>(Link.SerialDevice, Link.BaudRate));
    // heldLock stays null when the link needed no lock.
    if (opened)
        heldLock = std::move(lock.lock);
    return opened;
}

bool CloseLink() {
    // Closing with nothing open counts as Ok.
    WritableLink().LastError = current ? current->close() : LinkError::Ok;
    current.reset();
    heldLock.reset();
    WritableLink().Connected = false;
    WritableLink().LinkOpen = false;
    StartInStep();
    return Link.LastError == LinkError::Ok;
}

void PurgeInput() {
    if (current)
        current->purge();
}

void SendText(const QByteArray &bytes) {
    if (current)
        current->sendText(bytes);
}

QByteArray ReceiveLine(int timeoutMs) {
    return current ? current->receiveLine(timeoutMs) : QByteArray();
}

std::optional<QByteArray> PollLine() {
    return current ? current->pollLine() : std::nullopt;
}

int TransportError() {
    return current ? current->lastError() : LinkError::NotOpen;
}

bool LinkLost() {
    return current && current->peerGone();
}

bool LinkUnusable() {
    return !Link.LinkOpen || !Link.Connected || LinkLost();
}

QString ScanPorts(const QString &deviceDir) {
    QStringList found;
    // Each pattern's matches come in directory order (Unsorted); System is needed because device
    // nodes are not regular files.
    for (const char *pattern : {"ttyS*", "ttyUSB*", "ttyACM*"}) {
        const QDir dir(deviceDir, pattern, QDir::Unsorted,
                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::CaseSensitive);
        for (const QString &name : dir.entryList())
            found << "/dev/" + name;
    }
    return found.join(',');
}
