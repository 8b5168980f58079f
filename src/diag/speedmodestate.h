#pragma once

#include "link/linkstate.h"

#include <QString>
#include <optional>

// Speed-mode values the main window, its command routine and its status poll
// share with the speed-mode window, so they live outside any window.
struct TSpeedMode {
    static constexpr int DefaultSteps = 13;
    static constexpr int UnsetIndex = -1;

    PerAxis<int> Steps;     // steps from standstill to the maximum velocity
    PerAxis<int> StepIndex; // 0..Steps, or UnsetIndex
    bool Open = false;      // from the opening click until the window closes

    TSpeedMode();
};

extern TSpeedMode SpeedMode;

// Puts every value back to its start-up state; tests begin from here.
void ResetSpeedMode();

// A step count as typed: a whole number of at least 1. Zero or a negative count
// would divide the velocity by nothing or turn the direction round.
std::optional<int> StepCountOf(const QString &typed);

// The unset index of the axis becomes 1, as the window opens or the axis is
// chosen while it is open.
void SetUnsetStepIndex(int axis);

// A controller took a new axis number: its step index goes with it.
void MoveStepIndex(int fromAxis, int toAxis);
