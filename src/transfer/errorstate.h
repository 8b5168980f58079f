#pragma once

class Answer;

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
