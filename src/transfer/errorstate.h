#pragma once

class Answer;

// The error state of the axis the transfers work on (the current axis): "gne"
// and "ngsp" to it, or the two-axis controller's "ge" and "gsp" to the device.
Answer AskErrorState();
Answer AskStackState();
// "nclear" to the axis, or "clear" to the two-axis device.
void ClearErrorState();

// An error query's answer that reports no error: "0", blanks aside. A missing
// answer reports nothing, so it is never a "0".
bool ReportsNoError(const Answer &answer);

// Asks the error state until it reports no error (AskUntilZero), letting events
// through between the tries so that the window stays alive; false when it never
// did, or a try got no answer.
bool WaitForNoError();
