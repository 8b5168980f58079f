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

// The question goes, and one line is awaited; a question left without its reply
// in time is owed.
UnprovenAnswer ask(const QString &logged, const QByteArray &wire) {
    const bool inStep = !Link.OutOfStep;
    const qint64 askedMs = LinkClockMs();
    sendAndLog(logged, wire);
    const QByteArray raw = ReceiveLine(Link.ReplyWaitMs);
    const qint64 heardMs = LinkClockMs();
    WritableLink().LastError = TransportError();
    const bool arrived = Link.LastError == LinkError::Ok;
    const QString reply = arrived ? QString::fromLatin1(raw) : QString();
    WriteDebugLine(ElapsedStamp(), "  >" + reply + "<");
    WritableLink().ReplyHadQuote = reply.contains('"');
    if (arrived)
        return {Answer::answered(QString(reply).remove('"'), Link.ReplyHadQuote), askedMs, heardMs,
                inStep};
    if (Link.LastError == LinkError::TimedOut && !LinkLost()) {
        OweReply(logged, askedMs);
        return {Answer::missing(AnswerKind::NoAnswer), askedMs, heardMs, inStep};
    }
    return {Answer::missing(AnswerKind::LinkLost), askedMs, heardMs, inStep};
}

// Out of step without proof, the question is not asked: its answer would not
// be known to be its own.
Answer askProven(const ComposedLine &line) {
    if (!SettleBeforeQuestion()) {
        WriteDebugLine(ElapsedStamp(), "  not asked, out of step: " + line.logged);
        WritableLink().ReplyHadQuote = false;
        if (LinkLost()) {
            WritableLink().LastError = LinkError::PeerClosed;
            return Answer::missing(AnswerKind::LinkLost);
        }
        WritableLink().LastError = LinkError::TimedOut;
        return Answer::missing(AnswerKind::NoAnswer);
    }
    return ask(line.logged, line.wire).answer;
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

UnprovenAnswer AskUnproven(const QString &line) {
    LookForUnaskedLines();
    UnprovenAnswer heard = ask(line, line.toLatin1() + LineEnd);
    if (!heard.inStep && heard.answer)
        OweReply(line, heard.askedMs);
    return heard;
}

Answer Query(QString params, QString command, int axis) {
    if (!Link.Connected)
        return Answer::missing(AnswerKind::NotConnected);
    return askProven(compose(std::move(params), std::move(command), axis));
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
