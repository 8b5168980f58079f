#include "link/exchange.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate_private.h"
#include "link/outofstep.h"

namespace {
constexpr int WaitForZeroTries = 31;

void sendAndLog(const QString &line, const QByteArray &wire) {
    SendText(wire);
    WriteDebugLine(ElapsedStamp(), line);
}

// The wire form of a line and the text the debug log shows for it.
struct ComposedLine {
    QString logged;
    QByteArray wire;
};

ComposedLine compose(QString params, QString command, int axis) {
    params.replace(',', '.');
    command.replace(',', '.');
    if (axis != 0) {
        const QString line = params + ' ' + QString::number(axis) + ' ' + command;
        return {line, line.toLatin1() + LineEnd};
    }
    // An empty raw line goes out as two line ends: disconnect and close rely on
    // CR LF CR LF reaching the controllers.
    const QByteArray lead = params.isEmpty() ? QByteArray(LineEnd) : QByteArray();
    return {params, lead + params.toLatin1() + LineEnd};
}

Answer awaitReply() {
    const QByteArray raw = ReceiveLine(ReplyTimeoutMs);
    WritableLink().LastError = TransportError();
    const bool arrived = Link.LastError == LinkError::Ok;
    const QString reply = arrived ? QString::fromLatin1(raw) : QString();
    WriteDebugLine(ElapsedStamp(), "  >" + reply + "<");
    WritableLink().ReplyHadQuote = reply.contains('"');
    if (arrived)
        return Answer::answered(QString(reply).remove('"'), Link.ReplyHadQuote);
    if (Link.LastError == LinkError::TimedOut && !LinkLost()) {
        WritableLink().OutOfStep = true;
        return Answer::missing(AnswerKind::NoAnswer);
    }
    return Answer::missing(AnswerKind::LinkLost);
}
} // namespace

Answer Answer::answered(const QString &reply, bool hadQuote) {
    return Answer(AnswerKind::Answered, reply, hadQuote);
}

Answer Answer::missing(AnswerKind why) {
    return Answer(why, QString(), false);
}

QString Answer::describe() const {
    switch (what) {
    case AnswerKind::Answered:
        return "answered";
    case AnswerKind::NoAnswer:
        return "no answer";
    case AnswerKind::LinkLost:
        return "link lost";
    case AnswerKind::NotConnected:
        return "not connected";
    }
    return {};
}

Answer QueryRawLine(const QString &logged, const QByteArray &wire) {
    SettleBeforeQuestion();
    sendAndLog(logged, wire);
    return awaitReply();
}

Answer Query(QString params, QString command, int axis) {
    if (!Link.Connected)
        return Answer::missing(AnswerKind::NotConnected);
    const ComposedLine line = compose(std::move(params), std::move(command), axis);
    return QueryRawLine(line.logged, line.wire);
}

void Send(QString params, QString command, int axis) {
    if (!Link.Connected)
        return;
    const ComposedLine line = compose(std::move(params), std::move(command), axis);
    sendAndLog(line.logged, line.wire);
    WritableLink().ReplyHadQuote = false;
}

void SendStopCharacter() {
    Send(QString(QChar(3)), QString(), 0);
}

bool ReportsNoError(const Answer &answer) {
    return answer && answer.text().trimmed() == "0";
}

// A controller that left one try unanswered will not answer the next: 31
// timeouts in a row would hold the window for seconds.
bool AskUntilZero(const std::function<Answer()> &ask, const std::function<void()> &between) {
    for (int attempt = 0; attempt < WaitForZeroTries; ++attempt) {
        const Answer answer = ask();
        if (!answer)
            return false;
        if (ReportsNoError(answer))
            return true;
        if (between)
            between();
    }
    return false;
}

bool WaitForZero(const QString &command, int axis) {
    return AskUntilZero(
        [&] { return axis != 0 ? Query(QString(), command, axis) : Query(command, QString(), 0); });
}
