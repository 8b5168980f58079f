#pragma once

#include "link/linkstate.h"

#include <QList>
#include <QString>
#include <optional>

// What the identification scan asked and heard while the link was out of step,
// before any axis was known to be there: then a line that comes may be the
// answer to the question just asked or a late one to an earlier question. The
// scan asks again where it must; the ledger keeps the counts that say where.
//
// A segment runs from a question that went unanswered in step to the proof
// that the link is in step again (the status word of an axis found present).
// Each question of a segment gets at most one reply, and replies keep their
// order, so once the segment is closed all of its replies have come: a segment
// that heard nothing proves its addresses silent, any other is asked again
// address by address, in step, where every answer is placed.
class ScanLedger {
public:
    struct Heard {
        QString text;
        qint64 readMs = 0;
        bool waited = false;
    };

    // A question of the scan and the line read while it waited (none: timeout).
    // inStep: the link was in step when it went, so a line is its answer and
    // needs no ledger.
    void record(int axis, qint64 askedMs, int timeoutMs, bool inStep,
                const std::optional<Heard> &line);
    // Lines a resynchronisation read before its own reply: replies to questions
    // of the open segment.
    void discarded(const QList<Heard> &lines);
    // The replies the questions of the open segment before its last one may still
    // send (its last question heard a line): that line is the last question's
    // answer for sure once its address answers more often than this.
    int earlierRepliesPossible() const;
    // The addresses of the open segment to ask again, those whose questions
    // heard a line first; none when the segment heard nothing.
    QList<int> askAgain() const;
    // The link is in step again: closes the open segment and returns askAgain().
    QList<int> closeSegment();

    // A reply the scan showed to have come after its question's timeout.
    struct LateFinding {
        int axis;
        qint64 askedMs;
        qint64 readMs;
        bool waited;
    };
    // Once the scan knows which axes are present: in each closed segment whose
    // lines match the questions to present axes one to one, the replies are
    // theirs in order; the earliest one read after its timeout.
    std::optional<LateFinding> firstLate(const PerAxis<bool> &present) const;

private:
    struct Question {
        int axis;
        qint64 askedMs;
        int timeoutMs;
        bool heardLine;
    };
    struct Segment {
        QList<Question> questions;
        QList<Heard> lines;
    };
    Segment &openSegment();

    QList<Segment> closed;
    std::optional<Segment> open;
};
