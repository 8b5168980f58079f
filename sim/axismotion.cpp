/*
 * Integrates one axis's motion in fixed 1 ms steps from a queue of phases. advanceTo turns elapsed
 * time into whole steps, each step works only on the front phase, and finishPhase pops it and then
 * runs any Action phases queued right behind it. moveTo, stop and halt replace the queue, the
 * append methods extend it, and a refill callback supplies new phases whenever the queue runs
 * empty. Leaving the travel clamps the position and drops the queue, except in a seek, where
 * reaching the end is the goal.
 */
#include "axismotion.h"

#include <algorithm>
#include <cmath>

namespace smcsim {

namespace {
// Step length in microseconds; time only ever advances by whole steps of this size.
constexpr std::int64_t kStepUs = 1000;
}

// Starts at rest in the middle of the travel.
AxisMotion::AxisMotion(double travelMm) : m_travel(travelMm), m_pos(travelMm / 2) {}

void AxisMotion::advanceTo(std::int64_t nowUs) {
    if (m_phases.empty() && m_refill) {
        m_refill(*this);
    }
    // While idle the clock follows now, so that a later move does not replay the idle time as
    // motion.
    if (m_phases.empty()) {
        m_lastUs = nowUs;
        return;
    }
    // A remainder below 1 ms is kept for the next call; for example, going from 0 to 2500 us runs
    // two steps and leaves m_lastUs at 2000.
    while (m_lastUs + kStepUs <= nowUs && !m_phases.empty()) {
        step(kStepUs / 1e6);
        m_lastUs += kStepUs;
        if (m_phases.empty() && m_refill)
            m_refill(*this);
    }
    if (m_phases.empty())
        m_lastUs = nowUs;
}

void AxisMotion::moveTo(double target, double maxVel, double acc, bool jog) {
    m_phases.clear();
    m_refill = nullptr;
    m_jog = jog;
    m_phases.push_back({Phase::MoveTo, target, maxVel, acc, {}, false});
}

void AxisMotion::appendSeekEnd(int direction, double vel, double acc) {
    m_phases.push_back({Phase::SeekEnd, direction > 0 ? 1.0 : -1.0, vel, acc, {}, false});
}

void AxisMotion::appendMoveBy(double distance, double vel, double acc) {
    m_phases.push_back({Phase::MoveBy, distance, vel, acc, {}, false});
}

void AxisMotion::appendMoveTo(double target, double vel, double acc) {
    m_phases.push_back({Phase::MoveTo, target, vel, acc, {}, false});
}

void AxisMotion::appendAction(std::function<void()> action) {
    m_phases.push_back({Phase::Action, 0, 0, 0, std::move(action), false});
}

// An axis already at rest gets no Brake phase, so moving() turns false at once.
void AxisMotion::stop(double decel) {
    m_refill = nullptr;
    m_jog = false;
    m_phases.clear();
    if (m_vel != 0)
        m_phases.push_back({Phase::Brake, 0, 0, decel, {}, false});
}

// Unlike stop, velocity drops to zero at once, without braking.
void AxisMotion::halt() {
    m_refill = nullptr;
    m_jog = false;
    m_phases.clear();
    m_vel = 0;
}

void AxisMotion::finishPhase() {
    m_phases.pop_front();
    // Actions run here, in the same step that ends the motion before them, rather than costing a
    // step of their own.
    while (!m_phases.empty() && m_phases.front().kind == Phase::Action) {
        auto action = std::move(m_phases.front().action);
        m_phases.pop_front();
        action();
    }
    if (m_phases.empty())
        m_jog = false;
}

// A limit switch ends a seek phase normally; any other motion that runs into
// the end of the travel stops there and is abandoned.
void AxisMotion::hitEnd(double endPos) {
    m_pos = endPos;
    m_vel = 0;
    if (m_phases.front().kind == Phase::SeekEnd) {
        finishPhase();
    } else {
        m_phases.clear();
        m_refill = nullptr;
        m_jog = false;
    }
}

void AxisMotion::step(double dt) {
    Phase &phase = m_phases.front();
    if (phase.kind == Phase::Action) {
        finishPhase();
        return;
    }
    if (phase.kind == Phase::Brake) {
        // Speed falls by acc*dt per step, never below zero; 10 mm/s at 200 mm/s² loses 0.2 mm/s a
        // step, so the brake takes 50 steps.
        const double speed = std::max(0.0, std::abs(m_vel) - phase.acc * dt);
        const double dir = m_vel < 0 ? -1.0 : 1.0;
        m_pos += dir * speed * dt;
        m_vel = dir * speed;
        if (m_pos < 0 || m_pos > m_travel)
            hitEnd(std::clamp(m_pos, 0.0, m_travel));
        else if (speed == 0)
            finishPhase();
        return;
    }
    // Relative and seek targets are fixed on the first step, so a MoveBy queued behind other
    // phases counts from where they ended. A seek target lies far past the end, so only hitEnd can
    // finish it.
    if (!phase.started) {
        phase.started = true;
        if (phase.kind == Phase::MoveBy)
            phase.target = m_pos + phase.target;
        else if (phase.kind == Phase::SeekEnd)
            phase.target = phase.target > 0 ? m_travel + 1e9 : -1e9;
    }
    const double remaining = phase.target - m_pos;
    const double dir = remaining < 0 ? -1.0 : 1.0;
    // Highest speed from which braking in whole steps still stops at the target.
    const double h = phase.acc * dt;
    // With acc 100 and dt 0.001, h is 0.1; 0.5 mm from the target this gives sqrt(0.0025 + 100) -
    // 0.05, about 9.95 mm/s.
    const double brakeLimited =
        std::sqrt(h * h / 4 + 2.0 * phase.acc * std::abs(remaining)) - h / 2;
    const double wanted = std::min(phase.maxVel, brakeLimited);
    const double before = m_vel * dir; // negative while still running away from the target
    double speed = before;
    if (speed < wanted)
        speed = std::min(wanted, speed + phase.acc * dt);
    else
        speed = std::max(wanted, speed - phase.acc * dt);
    // Trapezoid rule: the mean of the speeds at the start and end of the step, times dt.
    const double travelled = 0.5 * (before + speed) * dt;
    // The speed >= 0 test keeps an axis that is still running away from the target from being
    // snapped onto it.
    if (travelled >= std::abs(remaining) && speed >= 0) {
        m_pos = phase.target;
        m_vel = 0;
        if (m_pos < 0 || m_pos > m_travel)
            hitEnd(std::clamp(m_pos, 0.0, m_travel));
        else
            finishPhase();
        return;
    }
    m_pos += dir * travelled;
    m_vel = dir * speed;
    if (m_pos < 0 || m_pos > m_travel)
        hitEnd(std::clamp(m_pos, 0.0, m_travel));
}

} // namespace smcsim
