#pragma once

#include <QString>
#include <optional>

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

// What one read gave: a value, or why there is none. A dialog never sends back
// what it did not read: a missing value leaves its field empty and unsent.
struct ParamRead {
    std::optional<QString> value; // the trimmed reply, never empty
    QString missing;              // "no answer", "link lost", "empty reply"; empty when read
    bool linkLost = false;        // nothing more can be asked
};

// "(no answer)" and the like, for a field that holds no value; empty when the
// read gave one.
QString MissingNote(const ParamRead &read);

// Reads one value of the axis: the command with its parameter text, one reply
// awaited and trimmed; an empty reply is no value. With clearAfterSilentRead a
// read without a value is followed by "gne" and "nclear".
ParamRead ReadParam(const QString &command, int axis, const ParamPacing &pacing,
                    const QString &params = {});
inline ParamRead GetParam(const QString &command, int axis) {
    return ReadParam(command, axis, SteadyPacing);
}

// Sends a set command (no reply awaited) and pauses.
void SendParam(const QString &params, const QString &command, int axis, int pauseMs);

// What the error check of an axis found.
struct AxisErrorCheck {
    bool inError = false;
    // Why, in the operator's words: "error 1002", "error 13: Following error
    // detected!", "1 parameter left on the stack", "no answer to gne"; empty
    // without an error.
    QString reason;
};

// "gne" and "ngsp" of the axis; true when either is not "0" or did not answer.
// A parameter left on the stack ("ngsp" not "0", or unknown) is cleared with "nclear".
bool CheckAxisError(int axis, int pauseMs = SteadyPacing.pauseMs);
// The same check, and in error also why: the text of an error number is asked
// where the controller names its errors itself.
AxisErrorCheck ReadAxisError(int axis, int pauseMs = SteadyPacing.pauseMs);

// A two-axis orvan controller keeps its errors device-wide: "ge" without an axis
// until it answers "0", at most 31 times.
void DrainOrvanErrors();
