#include "diag/jogsession.h"

#include "diag/speedmodestate.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "poll/mainstatus.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <cmath>

namespace {
// The status poll must not talk between our question and its answer.
class PollingHeld {
public:
    PollingHeld() : was(MainStatus.PollingEnabled) { MainStatus.PollingEnabled = false; }
    ~PollingHeld() { MainStatus.PollingEnabled = was; }
    PollingHeld(const PollingHeld &) = delete;
    PollingHeld &operator=(const PollingHeld &) = delete;

private:
    bool was;
};
} // namespace

void JogSession::open(int axis) {
    SetUnsetStepIndex(axis);
    direction = +1;
    hold.reset();
    stopWasLast = false;
    reloadVelocity(axis);
    updateSpeed(axis);
    readLimits(axis);
}

// A velocity is a magnitude: a reply with a sign must not turn the jog round.
// Without an answer the velocity is 0: the jog creeps at the least speed.
void JogSession::reloadVelocity(int axis) {
    maxVelocity = 0;
    const Answer answer = Query(QString(), "gnv", axis);
    if (const auto value = answer ? ReplyNumber(answer.text()) : std::nullopt)
        maxVelocity = std::abs(*value);
}

// Steps lowered below the index would otherwise jog faster than the travel velocity.
void JogSession::updateSpeed(int axis) {
    int &index = SpeedMode.StepIndex[axis];
    const int steps = SpeedMode.Steps[axis];
    if (index > steps)
        index = steps;
    current = ComputeJogSpeed({maxVelocity, index, steps, direction, ScaleFactorOf(axis),
                               Units.UnitName[axis], Link.Controller.traits.speaksOrvan()});
}

void JogSession::readLimits(int axis) {
    PollingHeld quiet;
    // Unanswered, both limits stay unknown and a jog of the orvan dialect does not start.
    const Answer answer = Query(QString(), "getnlimit", axis);
    limits = answer ? JogLimitsOf(answer.text()) : JogLimits{};
}

// The controller may have been busy when the window opened; a jog that only
// the missing limit keeps from starting tries again.
void JogSession::start(int axis, int towards) {
    // Inside another operation's wait not even the limits are asked.
    if (!hold && LinkHeld())
        return;
    direction = towards < 0 ? -1 : +1;
    updateSpeed(axis);
    if (Link.Controller.traits.speaksOrvan() && !JogTargetLimit(limits, direction))
        readLimits(axis);
    sendStart(axis);
}

QString JogSession::limitsNote() const {
    return UnknownLimitsNote(limits, Link.Controller.traits.speaksOrvan());
}

// A jog holds the link from its start to its stop, with the status poll going on
// beside it; a speed change while held goes out under the same hold. No jog
// starts while another operation holds the link.
void JogSession::sendStart(int axis) {
    const auto line = JogStartFor(current, limits, direction, Link.Controller.traits.speaksOrvan());
    if (!line)
        return;
    if (!hold) {
        auto taken = TakeLink(QStringLiteral("jog"), StatusPoll::Beside);
        if (!taken)
            return;
        hold = std::move(taken);
        jogAxis = axis;
    }
    Send(line->params, line->command, jogAxis);
    stopWasLast = false;
}

void JogSession::changeStep(int axis, int index) {
    int &stored = SpeedMode.StepIndex[axis];
    const bool changed = index != stored;
    stored = index;
    updateSpeed(axis);
    if (changed && hold)
        sendStart(axis);
}

void JogSession::stepUp(int axis) {
    changeStep(axis, StepUp(SpeedMode.StepIndex[axis], SpeedMode.Steps[axis]));
}

void JogSession::stepDown(int axis) {
    changeStep(axis, StepDown(SpeedMode.StepIndex[axis]));
}

void JogSession::stop(int axis) {
    if (Link.Controller.traits.speaksOrvan()) {
        SendStopCharacter();
    } else {
        Send(QString(), "stopspeed", hold ? jogAxis : axis);
    }
    stopWasLast = true;
    hold.reset();
}

void JogSession::letGo(int axis) {
    if (hold || (MainStatus.SpeedFlag && !stopWasLast))
        stop(axis);
}
