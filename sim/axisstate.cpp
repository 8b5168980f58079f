/*
 * Keeps the runtime state of one simulated axis on top of its motion: working parameters copied
 * from flash, a position offset, soft limits, and error and drive flags. The constructor runs
 * powerUp, which clears errors, and then restores the configured machine error. statusWord packs
 * motion, error and safety state into bits, and switchState gives the two limit switches as "0 0"
 * style text.
 */
#include "axisstate.h"

#include <algorithm>

namespace smcsim {

AxisState::AxisState(const AxisConfig &cfg, const ParamSet &flashParams, std::int64_t nowUs)
    : config(cfg), flash(flashParams), motion(cfg.travelMm) {
    // Seeds randomState from the axis number, so each axis number starts from its own seed.
    randomState = 2654435761u * static_cast<std::uint32_t>(cfg.axis);
    powerUp(nowUs);
    machineError = config.machineError;
    // A following error switches the drive off until "setaxis"/"init".
    axisOn = machineError != kFollowingError;
}

double AxisState::param(const std::string &key) const {
    const auto it = params.find(key);
    // A missing key reads as 0, which switchState treats as an active switch.
    return it == params.end() ? 0.0 : it->second;
}

double AxisState::clampedTarget(double pos) const {
    // The limits may be stored in either order; clamping between their smaller and larger value
    // works both ways before toMachine converts the result.
    return toMachine(std::clamp(pos, std::min(limitLow, limitHigh), std::max(limitLow, limitHigh)));
}

// Power-up and reset: flash values become the working values, the position
// counter starts at 0 wherever the axis stands, errors are gone.
void AxisState::powerUp(std::int64_t nowUs) {
    motion.halt();
    motion.syncTo(nowUs);
    params = flash;
    offset = motion.machinePos();
    limitLow = param("inilimit.1");
    limitHigh = param("inilimit.2");
    axisOn = true;
    machineError = 0;
    clearErrors();
}

void AxisState::flagError(int code, int rejectedParams) {
    commandError = code;
    // Each flagged error adds at least one to stackDepth, and more when several parameters were
    // rejected.
    stackDepth += std::max(1, rejectedParams);
}

void AxisState::clearErrors() {
    commandError = 0;
    stackDepth = 0;
    if (machineError == kStackOverflow)
        machineError = 0;
}

bool AxisState::canMove() const {
    return axisOn && config.safety != SafetyState::Alarm;
}

int AxisState::statusWord() const {
    int word = 0;
    if (motion.moving())
        word |= 1;
    if (machineError != 0)
        word |= 4;
    if (motion.jogging())
        word |= 16;
    if (!motion.moving())
        word |= 32;
    if (config.safety != SafetyState::Off)
        word |= 128;
    if (config.safety == SafetyState::Alarm)
        word |= 64;
    return word;
}

std::string AxisState::switchState() const {
    // A switch whose sw.N parameter is 2 never reports active; any other value reports the end the
    // axis stands at.
    auto active = [&](int index, bool atEnd) {
        return param("sw." + std::to_string(index)) != 2 && atEnd;
    };
    std::string s = "0 0";
    // Index 0 is the lower switch and index 2 the upper; index 1 keeps the blank.
    s[0] = active(0, motion.atLowerEnd()) ? '1' : '0';
    s[2] = active(1, motion.atUpperEnd()) ? '1' : '0';
    return s;
}

} // namespace smcsim
