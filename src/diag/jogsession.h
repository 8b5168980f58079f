#pragma once

#include "diag/jogspeed.h"
#include "link/linkoperation.h"

#include <optional>

// What the speed-mode window says to the controllers: the velocity and limits
// it reads, the start of a jog, its speed changes and its stop. A jog runs only
// while the operator holds it; every way of letting go ends in stop() or letGo().
// Each step is given the axis the window jogs (0 to 16), which follows the
// main window's axis while the window is open; a held jog stays on the axis it
// started on.
class JogSession {
public:
    // The window opens: the axis's unset step becomes 1, the direction +1, and
    // velocity, speed and limits are read afresh.
    void open(int axis);
    // "gnv" of the axis; 0 when the reply is not a number.
    void reloadVelocity(int axis);
    // Recomputes the speed from the axis's step; see speed().
    void updateSpeed(int axis);
    // "getnlimit" of the axis, with the status poll held meanwhile.
    void readLimits(int axis);

    // A jog of the orvan dialect whose limit was not read asks for the limits again first.
    void start(int axis, int direction);
    // A held jog takes the new step at once.
    void stepUp(int axis);
    void stepDown(int axis);
    // Key or mouse button released, Escape: always a stop.
    void stop(int axis);
    // The pointer left the button or the window lost the focus: a stop when a
    // jog may be running, so that a jog started elsewhere stops too.
    void letGo(int axis);

    const JogSpeed &speed() const { return current; }
    // What to tell the operator about travel limits not read; empty when all is well.
    QString limitsNote() const;
    bool running() const { return hold.has_value(); }

private:
    void sendStart(int axis);
    void changeStep(int axis, int index);

    int direction = +1;
    double maxVelocity = 0;
    JogLimits limits;
    JogSpeed current;
    std::optional<OperationHold> hold; // a start went out and no stop after it
    bool stopWasLast = false;          // the last line this window sent was a stop
    int jogAxis = 0;                   // where the held jog runs, so its stop goes there
};
