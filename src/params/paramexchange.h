#pragma once

#include <QString>

// The parameter dialogs talk to one axis at a time, pausing after every
// exchange so that the controller has digested one line before the next.
struct ParamPacing {
    int pauseMs;
    // A read that gets no answer leaves an error on the axis; "gne" and "nclear"
    // then read and clear it.
    bool clearAfterSilentRead;
};

// Dynamic parameters, stage and power-up.
inline constexpr ParamPacing SteadyPacing{30, true};
// Closed loop and user variables.
inline constexpr ParamPacing QuickPacing{10, false};

// Reads one value of the axis: the command with its parameter text, one reply
// awaited and trimmed. With clearAfterSilentRead an empty reply is followed by
// "gne" and "nclear"; the "gne" reply then goes to silentError.
QString ReadParam(const QString &command, int axis, const ParamPacing &pacing,
                  const QString &params = {}, QString *silentError = nullptr);
inline QString GetParam(const QString &command, int axis) {
    return ReadParam(command, axis, SteadyPacing);
}

// Sends a set command (no reply awaited) and pauses.
void SendParam(const QString &params, const QString &command, int axis, int pauseMs);

// "gne" and "ngsp" of the axis; true when either is not "0". A parameter left on
// the stack ("ngsp" not "0") is cleared with "nclear".
bool CheckAxisError(int axis, int pauseMs = SteadyPacing.pauseMs);

// A two-axis orvan controller keeps its errors device-wide: "ge" without an axis
// until it answers "0", at most 31 times.
void DrainOrvanErrors();
