#pragma once

#include <QString>
#include <functional>

// The idle test shared by every window that waits for motion to end: an axis is
// busy while bit 0 of its "nst" word is set, and a reply that is not a number
// counts as busy, so a garbled or silent controller never passes for idle.
bool StatusReplyBusy(const QString &reply);

struct IdleSurvey {
    bool allIdle = true;
    bool anyAnswer = false;    // some present axis gave a readable status word
    bool lastReadable = false; // the last axis asked did; false when none was asked
    bool anyAsked = false;     // some axis was present to be asked
};

// Asks "nst" of the present axes in ascending order and stops at the first busy
// one. beforeAxis runs before each axis number 1..16 is looked at, afterAsked
// after each present axis was asked: the command-list window lets events run and
// waits a poll interval there, the user tableau does neither.
IdleSurvey SurveyAxesIdle(const std::function<void()> &beforeAxis = {},
                          const std::function<void()> &afterAsked = {});
