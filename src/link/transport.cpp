/*
 * Implements the shared line-based reading and writing of Transport over a QIODevice, leaving
 * input discarding, output abandoning and peer detection to subclasses. Received bytes move from
 * the device into the LineReader in small chunks, and receiveLine and pollLine take complete lines
 * from it. sendText writes, then waits for the device to drain within a fixed bound. Failures are
 * recorded in error; receiveLine also resets it to Ok on success.
 */
#include "link/transport.h"

#include "link/linkerror.h"

#include <QDeadlineTimer>
#include <QIODevice>

namespace {
// Read in pieces no larger than a line so that a flooding peer fills the kernel
// buffer, not ours: we stop reading as soon as one line is complete.
constexpr qint64 ChunkBytes = LineReader::MaxLineBytes;
// Upper bound on how long sendText waits for queued output to drain.
constexpr int WriteTimeoutMs = 2000;
} // namespace

QString Transport::systemSays(const QString &errorString) {
    // Lowercases only the first character so the text reads as a clause, e.g. "Connection refused"
    // becomes "connection refused"; an empty or blank text stays empty.
    QString said = errorString.trimmed();
    if (!said.isEmpty())
        said[0] = said[0].toLower();
    return said;
}

void Transport::purge() {
    // Order goes from our side outwards: the reader's partial line, then Qt's buffer, then what
    // the operating system still holds.
    reader.clear();
    device.readAll();
    discardDeviceInput();
}

void Transport::sendText(const QByteArray &bytes) {
    // A short write is reported as IoError at once, without waiting for anything to drain.
    if (device.write(bytes) != bytes.size()) {
        error = LinkError::IoError;
        return;
    }
    QDeadlineTimer deadline(WriteTimeoutMs);
    // Loops because one wait may return after only part is written; each wait gets just the time
    // left, and a failed wait ends the loop early.
    while (device.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!device.waitForBytesWritten(int(deadline.remainingTime())))
            break;
    }
    if (device.bytesToWrite() > 0) {
        error = LinkError::TimedOut;
        abandonOutput();
    }
}

bool Transport::pullAvailable() {
    // A read that returns nothing makes this false, which stops pullUntilLine.
    const QByteArray bytes = device.read(ChunkBytes);
    reader.feed(bytes);
    return !bytes.isEmpty();
}

void Transport::pullUntilLine() {
    while (!reader.hasLine() && device.bytesAvailable() > 0 && pullAvailable()) {
    }
}

std::optional<QByteArray> Transport::pollLine() {
    pullUntilLine();
    // A zero wait lets the device take in bytes the system already holds without blocking.
    if (!reader.hasLine() && device.waitForReadyRead(0))
        pullUntilLine();
    return reader.takeLine();
}

QByteArray Transport::receiveLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pullUntilLine();
        // A line already received is delivered before peerGone is checked, so lines sent just
        // before a close are not lost.
        if (auto line = reader.takeLine()) {
            error = LinkError::Ok;
            return *line;
        }
        if (peerGone()) {
            error = LinkError::PeerClosed;
            return {};
        }
        if (deadline.hasExpired()) {
            error = LinkError::TimedOut;
            return {};
        }
        // The wait's result is ignored; the loop re-checks for a line, a gone peer and the
        // deadline.
        device.waitForReadyRead(int(deadline.remainingTime()));
    }
}
