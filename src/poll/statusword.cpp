#include "poll/statusword.h"

#include "poll/statelamp.h"

namespace {
namespace Bit {
constexpr int Moving = 1 << 0;
constexpr int AxisError = 1 << 2;
constexpr int Speed = 1 << 4;
constexpr int InClosedLoopWindow = 1 << 5;
constexpr int SafetyAlarm = 1 << 6;
constexpr int SafetyActive = 1 << 7;
} // namespace Bit

bool has(int word, int bit) {
    return (word & bit) != 0;
}

// A step counts as done once the poll has seen the axis move and stop again;
// a step so short that no poll saw it moving still ends at the next rest.
void advanceHandWheel(bool moving, TMainStatus &status) {
    if (moving) {
        if (status.HandWheelStep == HandWheel::StepSent)
            status.HandWheelStep = HandWheel::MotionSeen;
        return;
    }
    if (status.HandWheelStep == HandWheel::MotionSeen) {
        status.HandWheelStep = HandWheel::Idle;
    } else if (status.HandWheelStep == HandWheel::StepSent) {
        ++status.HandWheelCount;
        if (status.HandWheelCount > 0)
            status.HandWheelStep = HandWheel::Idle;
    }
}
} // namespace

bool StatusWordMoving(int word) {
    return has(word, Bit::Moving);
}

std::optional<int> StatusWordOf(const QString &reply) {
    bool ok = false;
    const int word = reply.trimmed().toInt(&ok);
    return ok ? std::optional<int>(word) : std::nullopt;
}

StatusWordView ViewOfStatusWord(int word) {
    StatusWordView view{};
    view.move = has(word, Bit::Moving) ? Lamp::Red : Lamp::Lime;
    view.closedLoopWindow = has(word, Bit::InClosedLoopWindow) ? Lamp::Lime : Lamp::Red;
    view.safetyVisible = has(word, Bit::SafetyActive);
    view.safety = has(word, Bit::SafetyAlarm) ? Lamp::Red : Lamp::Yellow;
    view.axisError = has(word, Bit::AxisError);
    return view;
}

void ApplyStatusWord(int word, bool speedBit, TMainStatus &status) {
    status.Moving = has(word, Bit::Moving);
    advanceHandWheel(status.Moving, status);
    status.SpeedFlag = speedBit ? has(word, Bit::Speed) : status.Moving;
}
