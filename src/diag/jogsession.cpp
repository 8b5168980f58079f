#include "diag/jogsession.h"

#include "diag/speedmodestate.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/mainstatus.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <cmath>

namespace {

int currentAxis() {
    return qBound(0, Link.CurrentAxis, MaxAxis);
}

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

void JogSession::open() {
    SetUnsetStepIndex(currentAxis());
    direction = +1;
    hold.reset();
    stopWasLast = false;
    reloadVelocity();
    updateSpeed();
    readLimits();
}

// A velocity is a magnitude: a reply with a sign must not turn the jog round.
// Without an answer the velocity is 0: the jog creeps at the least speed.
void JogSession::reloadVelocity() {
    maxVelocity = 0;
    const Answer answer = Query(QString(), "gnv", currentAxis());
    if (const auto value = answer ? ReplyNumber(answer.text()) : std::nullopt)
        maxVelocity = std::abs(*value);
}

// Steps lowered below the index would otherwise jog faster than the travel velocity.
void JogSession::updateSpeed() {
    const int axis = currentAxis();
    int &index = SpeedMode.StepIndex[axis];
    const int steps = SpeedMode.Steps[axis];
    if (index > steps)
        index = steps;
    current = ComputeJogSpeed({maxVelocity, index, steps, direction, ScaleFactorOf(axis),
                               Units.UnitName[axis], Link.Controller.traits.speaksOrvan()});
}

void JogSession::readLimits() {
    PollingHeld quiet;
    // Unanswered, both limits stay unknown and a jog of the orvan dialect does not start.
    const Answer answer = Query(QString(), "getnlimit", currentAxis());
    limits = answer ? JogLimitsOf(answer.text()) : JogLimits{};
}

// The controller may have been busy when the window opened; a jog that only
// the missing limit keeps from starting tries again.
void JogSession::start(int towards) {
    // Inside another operation's wait not even the limits are asked.
    if (!hold && LinkHeld())
        return;
    direction = towards < 0 ? -1 : +1;
    updateSpeed();
    if (Link.Controller.traits.speaksOrvan() && !JogTargetLimit(limits, direction))
        readLimits();
    sendStart();
}

QString JogSession::limitsNote() const {
    return UnknownLimitsNote(limits, Link.Controller.traits.speaksOrvan());
}

// A jog holds the link from its start to its stop, with the status poll going on
// beside it; a speed change while held goes out under the same hold. No jog
// starts while another operation holds the link.
void JogSession::sendStart() {
    const auto line = JogStartFor(current, limits, direction, Link.Controller.traits.speaksOrvan());
    if (!line)
        return;
    if (!hold) {
        auto taken = TakeLink(QStringLiteral("jog"), StatusPoll::Beside);
        if (!taken)
            return;
        hold = std::move(taken);
        jogAxis = currentAxis();
    }
    Send(line->params, line->command, jogAxis);
    stopWasLast = false;
}

void JogSession::changeStep(int index) {
    int &stored = SpeedMode.StepIndex[currentAxis()];
    const bool changed = index != stored;
    stored = index;
    updateSpeed();
    if (changed && hold)
        sendStart();
}

void JogSession::stepUp() {
    const int axis = currentAxis();
    changeStep(StepUp(SpeedMode.StepIndex[axis], SpeedMode.Steps[axis]));
}

void JogSession::stepDown() {
    changeStep(StepDown(SpeedMode.StepIndex[currentAxis()]));
}

void JogSession::stop() {
    if (Link.Controller.traits.speaksOrvan()) {
        SendStopCharacter();
    } else {
        Send(QString(), "stopspeed", hold ? jogAxis : currentAxis());
    }
    stopWasLast = true;
    hold.reset();
}

void JogSession::letGo() {
    if (hold || (MainStatus.SpeedFlag && !stopWasLast))
        stop();
}
