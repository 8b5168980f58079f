/*
 * Keeps the owed questions in one list, each appended as it is owed, and answers the link's
 * counting from that list: which marker's count is exact, how many owed replies could look like
 * the marker's reply, and which owed question a look-alike line settles.
 */
#include "link/owedreplies.h"

#include <algorithm>

// An identify marker is matched only by identity replies; a status marker is matched by status and
// by any other reply, since such a reply may also be a whole number.
bool CouldLookLike(ReplyLook look, Marker marker) {
    if (marker == Marker::Identity)
        return look == ReplyLook::Identity;
    return look != ReplyLook::Identity;
}

ReplyLook LookOfQuestion(const QString &line) {
    // Only the last blank-separated word counts, case aside, so " 2 NIDENTIFY " gives Identity;
    // every other line gives Any, never Status.
    const QString word = line.trimmed().section(' ', -1).toLower();
    if (word == "nidentify")
        return ReplyLook::Identity;
    return ReplyLook::Any;
}

bool IsWholeNumber(const QString &text) {
    bool ok = false;
    (void)text.trimmed().toLongLong(&ok);
    return ok;
}

void OwedReplies::owe(const OwedQuestion &question) {
    if (!full())
        owed << question;
}

void OwedReplies::forgetAskedBefore(qint64 ms) {
    owed.removeIf([ms](const OwedQuestion &question) { return question.askedMs < ms; });
}

int OwedReplies::lookingLike(Marker marker) const {
    return int(std::count_if(owed.cbegin(), owed.cend(), [marker](const OwedQuestion &question) {
        return CouldLookLike(question.look, marker);
    }));
}

Marker OwedReplies::exactMarker(bool statusAllowed) const {
    const bool anyOwed = std::any_of(
        owed.cbegin(), owed.cend(), [](const OwedQuestion &q) { return q.look == ReplyLook::Any; });
    return statusAllowed && !anyOwed ? Marker::Status : Marker::Identity;
}

void OwedReplies::settleOneLike(Marker marker) {
    const auto it = std::find_if(owed.cbegin(), owed.cend(), [marker](const OwedQuestion &q) {
        return CouldLookLike(q.look, marker);
    });
    if (it != owed.cend())
        owed.erase(it);
}

const OwedQuestion *OwedReplies::oldest() const {
    // Questions a caller asked come before markers, whatever their place in the list; the pointer
    // stays valid only until the list next changes.
    for (const OwedQuestion &question : owed) {
        if (!question.marker)
            return &question;
    }
    return owed.isEmpty() ? nullptr : &owed.first();
}
