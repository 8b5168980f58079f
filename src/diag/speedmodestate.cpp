/*
 * Holds the shared speed-mode state and keeps each axis's step index unset or valid.
 */
#include "diag/speedmodestate.h"

TSpeedMode SpeedMode;

namespace {
bool isAxis(int axis) {
    return axis >= 1 && axis <= MaxAxis;
}
} // namespace

TSpeedMode::TSpeedMode() {
    Steps.fill(DefaultSteps);
    StepIndex.fill(UnsetIndex);
}

void ResetSpeedMode() {
    SpeedMode = TSpeedMode{};
}

std::optional<int> StepCountOf(const QString &typed) {
    bool ok = false;
    const int steps = typed.trimmed().toInt(&ok);
    if (!ok || steps < 1)
        return std::nullopt;
    return steps;
}

void SetUnsetStepIndex(int axis) {
    // Only an unset index becomes 1, so a step already chosen survives reopening.
    if (isAxis(axis) && SpeedMode.StepIndex[axis] == TSpeedMode::UnsetIndex)
        SpeedMode.StepIndex[axis] = 1;
}

// Renumbering an axis to its own number keeps its index.
void MoveStepIndex(int fromAxis, int toAxis) {
    if (!isAxis(fromAxis) || !isAxis(toAxis) || fromAxis == toAxis)
        return;
    SpeedMode.StepIndex[toAxis] = SpeedMode.StepIndex[fromAxis];
    // The old number is left unset, so choosing it later starts at step 1.
    SpeedMode.StepIndex[fromAxis] = TSpeedMode::UnsetIndex;
}
