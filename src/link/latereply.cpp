/*
 * Builds the one-sentence note for a late reply and holds the single notifier that signals the
 * first late reply of a connection.
 */
#include "link/latereply.h"

namespace {
QString seconds(int ms) {
    // Below one second three decimals, from one second on two: 250 ms gives "0.250 s", 1500 ms
    // gives "1.50 s".
    return QString::number(ms / 1000.0, 'f', ms < 1000 ? 3 : 2) + " s";
}
} // namespace

QString LateReplyNote(const LateReply &late) {
    // A reply already waiting when read may have come any time before, so afterMs is then only an
    // upper bound and the wording says so.
    const QString when =
        late.waited ? QString("later than the %1 reply timeout of \"%2\" (at most %3 after it)")
                          .arg(seconds(late.timeoutMs), late.question, seconds(late.afterMs))
                    : QString("%1 after \"%2\" (past the %3 reply timeout)")
                          .arg(seconds(late.afterMs), late.question, seconds(late.timeoutMs));
    QString note = "A reply came " + when + "; it answered no other question.";
    // Only a wait that grew gets this sentence.
    if (late.newTimeoutMs > late.timeoutMs)
        note += " Replies are awaited up to " + seconds(late.newTimeoutMs) + " from now on.";
    return note;
}

LateReplies &LateReplies::notifier() {
    // Function-local static: made on first call, the same object for every caller after.
    static LateReplies instance;
    return instance;
}
