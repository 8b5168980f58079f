#pragma once

#include <QtGlobal>

// The hand-wheel mode sends one step at a time and waits until the status poll
// has seen the axis move and come to rest again before it sends the next.
namespace HandWheel {
constexpr quint8 Idle = 0;
constexpr quint8 StepSent = 1;     // motion not seen yet
constexpr quint8 MotionSeen = 255; // back to Idle once the axis is at rest
} // namespace HandWheel

// Main-window status that dialogs read: set by the status poll.
struct TMainStatus {
    bool Moving = false;    // motion bit of the last valid status word of the current axis
    bool SpeedFlag = false; // speed bit (a copy of Moving for a type without one)
    bool PollingEnabled = true;
    // The hand-wheel mode sets StepSent and a count of 0 when it sends a step;
    // the status poll advances them.
    quint8 HandWheelStep = HandWheel::Idle;
    quint8 HandWheelCount = 0;
};

extern TMainStatus MainStatus;
