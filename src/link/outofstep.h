#pragma once

#include <QList>
#include <QString>

// A reply is the answer to its own question or to none, however late it comes.
//
// The controllers share one line and answer in the order they were asked: a
// reply that comes late holds back every reply behind it, and a question asked
// meanwhile is answered right after the late one. Nothing marks which question a
// reply answers, and a quiet line proves nothing (the late reply may come after
// any pause), so the link does not wait for quiet: it asks for proof.
//
// After a question went unanswered in its time, the link is out of step: that
// question's reply is owed (OwedReplies) and may still come. Before the next
// question the link asks a present axis a question of its own whose reply it can
// recognise, the marker, and reads every line until the marker's reply arrives;
// the lines before it are replies to owed questions and are discarded (and
// written to the debug log). Because replies keep their order, once the marker's
// reply is read no reply to an earlier question can come any more: the link is
// in step, and the next question's reply is its own.
//
// The marker is the identify of a present axis, whose reply the scan read, or
// its status word, any whole number. Owed replies may look like the marker's:
// an identify asked earlier (by the scan, a clone creation, a resynchronisation
// that timed out) answers the same identity. So the link counts the owed
// questions whose replies look like the marker's, and takes the marker's reply
// to be the one after as many such lines. It chooses the marker for which that
// count is exact: while a caller's question is owed (its reply may be any text
// but an identity) the identify; while only identifies and status words are
// owed, the status word. An identity never reads as a bare whole number and no
// other question answers with an identity; within those two rules the link
// never takes a reply for another question's answer.
//
// What stays unproven, and what the link does then:
// - The marker's reply does not come within the wait (the late reply is later
//   still, or the controller went away): the question is not asked (NoAnswer,
//   the caller's path for a missing answer runs) and the link stays out of
//   step, owing the marker too; the next question tries again.
// - A reply more than OwedHorizonMs after its question: by then the link has
//   given the question up (else a controller switched off and on again would
//   leave it out of step for good), and a reply that comes after that could be
//   counted as a marker's. No late reply the link has seen came near it.
// - An identity that is a bare whole number (a controller the list does not
//   know): the status word is not used as a marker.
//
// The first late reply of a connection is said (LateReplies) and lengthens the
// wait for the rest of the connection to fit it, up to LongestReplyTimeoutMs.

// The link's clock, in ms, for when questions go and replies are read.
qint64 LinkClockMs();

// A fresh connection, or none: nothing owed, in step, the start timeout, no
// late reply said yet.
void StartInStep();
// The question sent as this line at askedMs had no reply in its time: it is
// owed, and the link is out of step.
void OweReply(const QString &line, qint64 askedMs);
// Lines may follow an answer that no question may take (a controller that sends
// more than one): the link goes out of step, owing nothing.
void ExpectSurplusLines();

// In step, a line waiting before a question was asked by nobody (a surplus, or
// a reply later than the link's horizon): the link goes out of step.
void LookForUnaskedLines();
// Before a question. In step, it only looks whether a line is waiting that
// nothing asked for (then the link is out of step). Out of step, it proves where
// the replies stand, waiting as long as a reply would, without letting events
// through. True when the question may go.
bool SettleBeforeQuestion();
// The same proof for work that holds the link and lets events through between
// its questions anyway: the wait is longer (ResyncLettingEventsMs) and lets
// events through, so a late reply adds no freeze of its own.
void SettleLettingEventsThrough();

// A line a resynchronisation read before its marker's reply.
struct ReadLine {
    QString text;
    qint64 readMs = 0;
    bool waited = false; // it was waiting when the resynchronisation began
};
struct SettleOutcome {
    bool inStep = false;
    QList<ReadLine> discarded;
};
// The identification scan's proof: the status word of an axis it found present,
// with events let through.
SettleOutcome SettleOnStatusOf(int axis);
// Whether a status word can serve as a marker: no present axis's identity reads
// as a whole number.
bool StatusMarkerAllowed();

// A reply to the question sent as this line at askedMs was read at readMs after
// its timeout (waited: it was already waiting when read). Said once per
// connection; a reply read as it came lengthens the wait to fit it.
void NoteLateReply(const QString &question, qint64 askedMs, qint64 readMs, bool waited);
