#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace smcsim {

// Kinematics of one axis along its travel, in machine millimetres from the
// lower limit switch (0) to the upper one (travel). Motion is a queue of
// phases integrated in fixed 1 ms steps, which keeps moves, jogs, stops and
// calibration sequences under one rule: accelerate with the phase's
// acceleration, and brake in time to arrive at its target.
class AxisMotion {
public:
    explicit AxisMotion(double travelMm);

    void advanceTo(std::int64_t nowUs);
    // Restarts the integration clock without moving (after a reset, for instance).
    void syncTo(std::int64_t nowUs) { m_lastUs = nowUs; }

    double machinePos() const { return m_pos; }
    double velocity() const { return m_vel; }
    double travel() const { return m_travel; }
    bool moving() const { return !m_phases.empty(); }
    bool jogging() const { return moving() && m_jog; }
    bool atLowerEnd() const { return m_pos <= kEndTolerance; }
    bool atUpperEnd() const { return m_pos >= m_travel - kEndTolerance; }

    // A move to a machine position; replaces whatever motion was going on.
    void moveTo(double target, double maxVel, double acc, bool jog = false);
    // Appends a run towards one end that finishes when the switch is reached.
    void appendSeekEnd(int direction, double vel, double acc);
    void appendMoveBy(double distance, double vel, double acc);
    void appendMoveTo(double target, double vel, double acc);
    // Runs once the phases queued before it are done (sequence bookkeeping).
    void appendAction(std::function<void()> action);
    // Called whenever the queue runs empty while it is set (random moves).
    void setRefill(std::function<void(AxisMotion &)> refill) { m_refill = std::move(refill); }
    // Brakes to rest with the given deceleration and forgets queued phases.
    void stop(double decel);
    void halt();
    void setMachinePos(double pos) { m_pos = pos; }

private:
    struct Phase {
        enum Kind { MoveTo, MoveBy, SeekEnd, Brake, Action } kind;
        double target = 0;
        double maxVel = 0;
        double acc = 0;
        std::function<void()> action;
        bool started = false;
    };

    void step(double dt);
    void finishPhase();
    void hitEnd(double endPos);

    static constexpr double kEndTolerance = 1e-9;
    double m_travel;
    double m_pos;
    double m_vel = 0;
    bool m_jog = false;
    std::int64_t m_lastUs = 0;
    std::deque<Phase> m_phases;
    std::function<void(AxisMotion &)> m_refill;
};

} // namespace smcsim
