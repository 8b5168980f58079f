/*
 * Registers the closed-loop commands of the tarvex-nt alone: the loop switch, the encoder
 * parameters handled by the shared getter and setter builders, and a raw encoder sample. The order
 * of the pushes is the order in which the command table lists them.
 */
#include "axisstate.h"
#include "parametercommands.h"
#include "textwords.h"

#include <cmath>
#include <numbers>

namespace smcsim {

namespace {

constexpr TypeMask kNt = bit(ControllerType::TarvexNt);

// The loop can only be closed on an axis that has the encoder option.
SimCommand loopSwitch() {
    // Switching the loop on needs options bit 4; 0 is always accepted. The outcome carries no
    // reply and storeParam's error, which is 0 on success.
    return {"setcloop", 0, 0, "0-0", true, kNt, 1, 1, [](CommandCall &c) -> CommandOutcome {
                if (c.params[0] != 0 && !c.axis.closedLoopOption())
                    return {std::nullopt, kOutOfRange};
                return {std::nullopt, storeParam(c.axis, "cloop", c.params[0])};
            }};
}

// One sample of the sine/cosine encoder: the phase follows the position with
// one full turn per signal period. Axes without an encoder read "0 0".
SimCommand encoderSample() {
    return {"a", 1, 0, "0-0", true, kNt, 0, 0, [](CommandCall &c) -> CommandOutcome {
                if (!c.axis.closedLoopOption())
                    return {"0 0", 0};
                const double period = c.axis.param("clperiod");
                // The machine position is used, so setnpos does not shift the phase. Example:
                // clperiod 1 and machine position 0.25 give phase pi/2, so the reply is "30000 0".
                const double phase = 2 * std::numbers::pi * c.axis.motion.machinePos() / period;
                const auto sine = std::lround(30000 * std::sin(phase));
                const auto cosine = std::lround(30000 * std::cos(phase));
                return {formatInt(sine) + ' ' + formatInt(cosine), 0};
            }};
}

} // namespace

void addClosedLoopCommands(std::vector<SimCommand> &out) {
    out.push_back(paramGetter("getcloop", "cloop", kNt));
    out.push_back(loopSwitch());
    out.push_back(paramGetter("getselpos", "selpos", kNt));
    out.push_back(paramSetter("setselpos", "selpos", kNt));
    out.push_back(paramGetter("getclperiod", "clperiod", kNt));
    out.push_back(paramSetter("setclperiod", "clperiod", kNt));
    out.push_back(indexedGetter("getsp", "sp", "1-9", kNt));
    out.push_back(indexedSetter("setsp", "sp", "1-9", kNt));
    out.push_back(paramGetter("getclwindow", "clwindow", kNt));
    out.push_back(paramSetter("setclwindow", "clwindow", kNt));
    out.push_back(paramGetter("getclwintime", "clwintime", kNt));
    out.push_back(paramSetter("setclwintime", "clwintime", kNt));
    out.push_back(paramGetter("getclfactor", "clfactor", kNt));
    out.push_back(paramSetter("setclfactor", "clfactor", kNt));
    out.push_back(encoderSample());
}

} // namespace smcsim
