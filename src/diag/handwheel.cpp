/*
 * Turns wheel deltas into whole notches and each notch into one relative move, allowed only while
 * the hand-wheel step is Idle and the link is not held; the lamp shows that same step state.
 */
#include "diag/handwheel.h"

#include "link/exchange.h"
#include "link/linkoperation.h"
#include "poll/mainstatus.h"
#include "units/unitstate.h"

// A turn back before the notch is complete takes back what was turned.
int WheelNotches::add(int angleDelta) {
    pending += angleDelta;
    // Integer division truncates towards zero, so the remainder keeps its sign: 200 gives 1 notch
    // with 80 pending, and a following −100 leaves −20 and no notch.
    const int notches = pending / NotchDelta;
    pending -= notches * NotchDelta;
    return notches;
}

bool HandWheelNotch(int axis, int direction, double distance) {
    if (MainStatus.HandWheelStep != HandWheel::Idle || LinkHeld())
        return false;
    // The step is marked as sent before the move goes out, so any further notch is refused until
    // the step is Idle again.
    MainStatus.HandWheelStep = HandWheel::StepSent;
    MainStatus.HandWheelCount = 0;
    const QString move = ControllerTargetText(direction < 0 ? -distance : distance, axis);
    Send(move, "nr", axis);
    return true;
}

Qt::GlobalColor NextStepLamp() {
    return MainStatus.HandWheelStep == HandWheel::Idle ? Lamp::Lime : Lamp::Red;
}
