#include "axisstate.h"
#include "commandtable.h"
#include "smcbus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace smcsim {

namespace {

constexpr TypeMask kJogTypes = kAllButOrvan;

// Wraps a motion rule so that a switched-off axis or one in safety alarm refuses it.
SimCommand motion(std::string name, TypeMask types, int params, void (*start)(CommandCall &c)) {
    return {std::move(name),
            0,
            0,
            "0-0",
            true,
            types,
            params,
            params,
            [start](CommandCall &c) -> CommandOutcome {
                if (!c.axis.canMove())
                    return {std::nullopt, kAxisOff};
                start(c);
                return {};
            }};
}

void moveTo(AxisState &a, double target) {
    a.lastTarget = target;
    a.motion.moveTo(a.clampedTarget(target), a.param("vel"), a.param("acc"));
}

void moveAbsolute(CommandCall &c) {
    moveTo(c.axis, c.params[0]);
}

// While a plain move runs, a relative move adds to its target; after any other
// motion it starts from where the axis is.
void moveRelative(CommandCall &c) {
    AxisState &a = c.axis;
    const bool onMove = a.motion.moving() && !std::isnan(a.lastTarget);
    moveTo(a, (onMove ? a.lastTarget : a.position()) + c.params[0]);
}

void forgetTarget(AxisState &a) {
    a.lastTarget = std::numeric_limits<double>::quiet_NaN();
}

// Calibration: in to the E1 switch, out by the switch distance; that point is 0.
void calibrate(CommandCall &c) {
    AxisState &a = c.axis;
    forgetTarget(a);
    a.motion.halt();
    a.motion.appendSeekEnd(-1, a.param("calvel.1"), a.param("acc"));
    a.motion.appendMoveBy(a.param("calswdist"), a.param("calvel.2"), a.param("acc"));
    a.motion.appendAction([&a] {
        a.offset = a.motion.machinePos();
        a.limitLow = 0;
    });
}

// Range measure: out to the E2 switch, back by the switch distance; that point
// becomes the upper software limit.
void measureRange(CommandCall &c) {
    AxisState &a = c.axis;
    forgetTarget(a);
    a.motion.halt();
    a.motion.appendSeekEnd(+1, a.param("rmvel.1"), a.param("acc"));
    a.motion.appendMoveBy(-a.param("calswdist"), a.param("rmvel.2"), a.param("acc"));
    a.motion.appendAction([&a] { a.limitHigh = a.position(); });
}

// Jog: run towards the software limit in the velocity's direction until
// "stopspeed", the stop character or the limit; a new velocity takes over smoothly.
void jog(CommandCall &c) {
    AxisState &a = c.axis;
    forgetTarget(a);
    const double v = c.params[0];
    if (v == 0) {
        a.motion.stop(a.param("stopdecel"));
        return;
    }
    const double limit = v > 0 ? a.limitHigh : a.limitLow;
    a.motion.moveTo(a.clampedTarget(limit), v > 0 ? v : -v, a.param("acc"), true);
}

// The two-axis controller's jog: target, velocity, acceleration, deceleration.
void positionMove(CommandCall &c) {
    AxisState &a = c.axis;
    forgetTarget(a);
    const double vel = std::max(1e-6, c.params[1] < 0 ? -c.params[1] : c.params[1]);
    const double acc = std::max(1e-3, c.params[2] < 0 ? -c.params[2] : c.params[2]);
    a.motion.moveTo(a.clampedTarget(c.params[0]), vel, acc, true);
}

// Endless moves between random points inside the limits until stopped.
void randomMoves(CommandCall &c) {
    AxisState &a = c.axis;
    forgetTarget(a);
    a.motion.halt();
    a.motion.setRefill([&a](AxisMotion &m) {
        a.randomState = a.randomState * 1664525u + 1013904223u;
        const double unit = (a.randomState >> 8) / double(1u << 24);
        const double low = std::max(a.toMachine(a.limitLow), 0.05 * m.travel());
        const double high = std::min(a.toMachine(a.limitHigh), 0.95 * m.travel());
        const double target = high > low ? low + unit * (high - low) : m.machinePos();
        m.appendMoveTo(target, a.param("vel"), a.param("acc"));
    });
    a.motion.advanceTo(c.nowUs); // queues the first leg, so the axis reports moving at once
}

} // namespace

void addMotionCommands(std::vector<SimCommand> &out) {
    out.push_back(motion("nm", kAllTypes, 1, moveAbsolute));
    out.push_back(motion("nr", kAllTypes, 1, moveRelative));
    out.push_back(motion("ncal", kAllTypes, 0, calibrate));
    out.push_back(motion("nrm", kAllTypes, 0, measureRange));
    out.push_back(
        {"setnpos", 0, 0, "0-0", true, kAllTypes, 1, 1, [](CommandCall &c) -> CommandOutcome {
             c.axis.offset = c.axis.motion.machinePos() - c.params[0];
             return {};
         }});
    out.push_back(motion("speed", kJogTypes, 1, jog));
    out.push_back(
        {"stopspeed", 0, 0, "0-0", true, kJogTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.axis.motion.stop(c.axis.param("stopdecel"));
             return {};
         }});
    out.push_back(motion("pm", kOrvan, 4, positionMove));
    out.push_back(motion("nrandmove", kAllTypes, 0, randomMoves));
}

} // namespace smcsim
