#pragma once

#include <QList>
#include <QString>

// The questions whose replies may still come, while the link is out of step,
// and the counting that tells a resynchronising question's reply from theirs.
// Plain bookkeeping: the link asks, reads and decides (link/outofstep.h).

// What a question's reply can look like, as far as telling it from the reply of a
// resynchronising question goes.
enum class ReplyLook {
    Identity, // an identify question: an identity text, never a bare whole number
    Status,   // a status question: a whole number, never an identity
    Any,      // any other question: any text but an identity
};

// The question a resynchronisation asks a present axis: its identify (the reply
// is the identity the scan read) or its status word (any whole number).
enum class Marker { Identity, Status };

struct OwedQuestion {
    QString line; // as the debug log shows it
    ReplyLook look;
    qint64 askedMs;      // on the link's clock
    bool marker = false; // asked by a resynchronisation, not by a caller
};

class OwedReplies {
public:
    // At most this many questions are owed; a link that owes more asks nothing
    // new until its replies come or are given up.
    static constexpr int MaxOwed = 256;

    bool full() const { return owed.size() >= MaxOwed; }
    bool empty() const { return owed.isEmpty(); }
    void owe(const OwedQuestion &question);
    void clear() { owed.clear(); }
    // Gives up the questions asked before the given time: their replies are taken
    // never to come.
    void forgetAskedBefore(qint64 ms);

    // How many owed replies could look like the marker's reply.
    int lookingLike(Marker marker) const;
    // The marker whose count is exact: every owed reply surely looks like its
    // reply when it comes, or surely not. Any other question's reply may be a
    // whole number or not, so while one is owed the marker is the identity;
    // otherwise (identities and status words owed) the status word, if allowed.
    Marker exactMarker(bool statusAllowed) const;
    // A line that looks like the marker's reply came before the marker's own:
    // one owed question that could have sent it is settled (the oldest, which
    // never leaves fewer owed than there really are).
    void settleOneLike(Marker marker);
    // The oldest question a caller asked that is still owed, else the oldest
    // marker; null when nothing is owed.
    const OwedQuestion *oldest() const;

private:
    QList<OwedQuestion> owed;
};

// Whether a reply of this look could be taken for the marker's reply.
bool CouldLookLike(ReplyLook look, Marker marker);
// What the reply of a question sent as this line can look like.
ReplyLook LookOfQuestion(const QString &line);
// A status word: a whole number, blanks aside.
bool IsWholeNumber(const QString &text);
