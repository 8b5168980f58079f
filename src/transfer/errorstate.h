#pragma once

#include "link/exchange.h"

#include <QString>
#include <optional>

// The error state of the axis a transfer works on: "gne" and "ngsp" to it, or
// the two-axis controller's "ge" and "gsp" to the device.
Answer AskErrorState(int axis);
Answer AskStackState(int axis);
// "nclear" to the axis, or "clear" to the two-axis device.
void ClearErrorState(int axis);

// Asks the error state until it reports no error (AskUntilZero), letting events
// through between the tries so that the window stays alive. Best effort: the
// checks after each line catch an error left behind.
void WaitForNoError(int axis);

// What the error check of an axis found after a line went to it.
struct ErrorCheck {
    Answer error; // "gne" ("ge")
    Answer stack; // "ngsp" ("gsp")

    // Both answered "0".
    bool clean() const { return ReportsNoError(error) && ReportsNoError(stack); }
    // "error reported" when either answered something else, "no answer to the
    // check" when neither did; empty when clean.
    QString why() const;
    // The number the error query reported; nothing for "0", a missing answer or
    // one that is not a whole number.
    std::optional<int> errorNumber() const;
};

// The check the windows make after a line: the error and the stack state, each
// after pauseMs with events let through. A stack left behind, or one that went
// unreported, is cleared, so that the next line's check is its own.
ErrorCheck CheckErrorState(int axis, int pauseMs);
