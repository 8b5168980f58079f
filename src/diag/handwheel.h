#pragma once

#include "poll/statelamp.h"

#include <Qt>

// A high-resolution wheel or touchpad reports a notch in many small parts; only
// a whole standard notch (120 eighths of a degree) makes a step, so a light
// touch never moves the axis and a fast turn never moves it twice as far.
class WheelNotches {
public:
    static constexpr int NotchDelta = 120;
    // Adds a wheel delta; returns the whole notches it completes, up positive.
    int add(int angleDelta);

private:
    int pending = 0;
};

// One notch: a relative move of the distance (stage units) on the axis, up for
// +1 and down for -1, sent only when the previous step has ended as the status
// poll saw it and no operation holds the link. True when the move went out.
bool HandWheelNotch(int axis, int direction, double distance);

// "Next": lime while a notch will be taken, red while a step runs.
Qt::GlobalColor NextStepLamp();
