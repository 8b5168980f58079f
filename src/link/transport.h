#pragma once

#include "link/linereader.h"

#include <QByteArray>
#include <optional>

class QIODevice;

// A blocking byte channel to the controllers. Every wait is bounded by the
// timeout it is given; failures are error codes, never exceptions.
class Transport {
public:
    virtual ~Transport() = default;

    // Discards every byte received and not yet read.
    void purge();
    // Writes the bytes unchanged; the caller supplies the line terminator.
    void sendText(const QByteArray &bytes);
    // The next CR LF terminated line without its terminator; an empty text and a
    // non-zero lastError() when no complete line arrives within timeoutMs.
    QByteArray receiveLine(int timeoutMs);
    // The next complete line that has already arrived, without waiting; nothing
    // when none has.
    std::optional<QByteArray> pollLine();
    int lastError() const { return error; }
    // The outcome of opening: 0 or an error code, and for a failure what the
    // system said and where ("connection refused by 127.0.0.1:4001").
    int openError() const { return openCode; }
    QString openDetail() const { return openWhy; }
    // True when the other end has gone and no more bytes can come: the TCP peer
    // closed the connection, the serial line hung up or its device vanished. It
    // tells what the last operation found; a silent peer is not gone.
    virtual bool peerGone() const = 0;
    // Closes the channel and returns the code the link reports for the close.
    virtual int close() = 0;

protected:
    explicit Transport(QIODevice &io) : device(io) {}
    // Throws away what the operating system holds for us but Qt has not read yet.
    virtual void discardDeviceInput() = 0;
    // Gives up on output the other end would not take, so that it cannot pile up.
    virtual void abandonOutput() = 0;

    void failOpen(int code, const QString &detail) {
        openCode = code;
        openWhy = detail;
    }
    // The system's own description of a failure, as a clause inside a sentence.
    static QString systemSays(const QString &errorString);

    int error = 0;

private:
    bool pullAvailable();
    void pullUntilLine();

    QIODevice &device;
    LineReader reader;
    int openCode = 0;
    QString openWhy;
};
