#include "link/exchange.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate.h"

namespace {
constexpr int WaitForZeroTries = 31;

void sendAndLog(const QString &line, const QByteArray &wire) {
    SendText(wire);
    WriteDebugLine(ElapsedStamp(), line);
}

QString receiveReply() {
    const QByteArray raw = ReceiveLine(ReplyTimeoutMs);
    Link.LastError = TransportError();
    const QString reply = Link.LastError == LinkError::Ok ? QString::fromLatin1(raw) : QString();
    WriteDebugLine(ElapsedStamp(), "  >" + reply + "<");
    return reply;
}
} // namespace

void Exchange(QString params, QString command, int axis, QString &reply, int replyLines) {
    params.replace(',', '.');
    command.replace(',', '.');
    if (Link.Connected) {
        if (axis != 0) {
            const QString line = params + ' ' + QString::number(axis) + ' ' + command;
            sendAndLog(line, line.toLatin1() + LineEnd);
        } else {
            // An empty raw line goes out as two line ends: disconnect and close rely on
            // CR LF CR LF reaching the controllers.
            const QByteArray lead = params.isEmpty() ? QByteArray(LineEnd) : QByteArray();
            sendAndLog(params, lead + params.toLatin1() + LineEnd);
        }
        Link.LastReply = replyLines > 0 ? receiveReply() : QString();
    }
    Link.ReplyHadQuote = Link.LastReply.contains('"');
    Link.LastReply.remove('"');
    reply = Link.LastReply;
}

void SendStopCharacter() {
    QString reply;
    Exchange(QString(QChar(3)), QString(), 0, reply, 0);
}

bool WaitForZero(const QString &command, int axis) {
    QString reply;
    for (int attempt = 0; attempt < WaitForZeroTries; ++attempt) {
        if (axis != 0)
            Exchange(QString(), command, axis, reply, 1);
        else
            Exchange(command, QString(), 0, reply, 1);
        if (reply.trimmed() == "0")
            return true;
    }
    return false;
}
