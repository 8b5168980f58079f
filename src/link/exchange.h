#pragma once

#include "link/replytimeout.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The controllers' line terminator, sent and expected.
inline constexpr char LineEnd[] = "\r\n";

// What became of a question.
enum class AnswerKind {
    Answered,     // a reply line arrived (it may be empty)
    NoAnswer,     // nothing complete within the reply timeout
    LinkLost,     // the connection closed or the device went away
    NotConnected, // nothing was sent
};

// The outcome of one question. Only an answered question has a reply; callers
// decide what a missing one means for them instead of reading "" as a value.
class [[nodiscard]] Answer {
public:
    static Answer answered(const QString &reply, bool hadQuote);
    static Answer missing(AnswerKind why);

    AnswerKind kind() const { return what; }
    bool ok() const { return what == AnswerKind::Answered; }
    explicit operator bool() const { return ok(); }
    // The reply without its double quotes; empty unless ok().
    const QString &text() const { return reply; }
    bool hadQuote() const { return quoted; }
    // "no answer", "link lost", "not connected" or "answered", for messages and logs.
    QString describe() const;

private:
    Answer(AnswerKind kind, const QString &text, bool hadQuote)
        : what(kind), reply(text), quoted(hadQuote) {}
    AnswerKind what;
    QString reply;
    bool quoted;
};

// Asks the controllers one question: params, axis and command as one line (axis 0 sends params
// as a whole line; a negative axis addresses a group), and waits at most
// Link.ReplyWaitMs for one reply line. While the link is out of step the question
// goes only once the link has proof that the reply will be its own
// (link/outofstep.h); without that proof it is not asked and has no answer. Sets
// Link.LastError and ReplyHadQuote as every exchange does; the reply comes only
// in the answer.
Answer Query(QString params, QString command, int axis);
// Sends one command line that awaits no reply.
void Send(QString params, QString command, int axis);

// A question of the identification scan, which asks where no proof can be had
// yet (no axis is known) and proves its findings itself.
struct UnprovenAnswer {
    Answer answer;
    qint64 askedMs; // on the link's clock
    qint64 heardMs; // when the reply was read
    bool inStep;    // the link was in step when the question went: the reply is its own
};
// Sends the line as it is (with the line end) and waits for one reply line. A
// reply while the link is out of step may be an earlier question's, so the
// question stays owed.
UnprovenAnswer AskUnproven(const QString &line);

// The stop character (ETX) as a line of its own, no reply awaited: every
// controller on the line stops all motion. Every Stop, STOP ALL and Escape sends it.
void SendStopCharacter();

// An error query's answer that reports no error: "0", blanks aside. A missing
// answer reports nothing, so it is never a "0".
bool ReportsNoError(const Answer &answer);

// Repeats an error query until it answers "0", at most 31 times; gives up at
// the first try without an answer. between runs after each other answer.
bool AskUntilZero(const std::function<Answer()> &ask, const std::function<void()> &between = {});
// The same for one command to one axis (axis 0 sends the command as a whole line).
bool WaitForZero(const QString &command, int axis);
