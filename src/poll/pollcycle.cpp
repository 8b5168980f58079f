/*
 * Counts poll ticks 1..10 and spinner steps 1..4 in cycles, chooses what each tick reads, and
 * works out the timer interval after each step.
 */
#include "poll/pollcycle.h"

#include "link/linkstate.h"

#include <algorithm>

namespace {
constexpr int CycleTicks = 10;
constexpr char SpinnerChars[] = "-\\|/";
constexpr int SpinnerSteps = sizeof SpinnerChars - 1;

PollStep stepFor(int tick) {
    if (tick % 2 == 1)
        return PollStep::Position;
    // Odd ticks read the position, ticks 2, 6 and 10 the status word, and ticks 4 and 8 the
    // switches.
    return tick % 4 == 2 ? PollStep::Status : PollStep::Switches;
}
} // namespace

PollTick PollCycle::next() {
    spinnerCount = spinnerCount % SpinnerSteps + 1;
    tickCount = tickCount % CycleTicks + 1;
    return {tickCount, stepFor(tickCount), spinnerCount,
            QChar::fromLatin1(SpinnerChars[spinnerCount - 1])};
}

AfterPollStep AfterStep(bool succeeded) {
    // A timer at 0 ms would turn the poll into a busy loop.
    const int interval = std::max(1, Link.PollInterval);
    if (succeeded)
        return {interval, false};
    return {interval * FailedPollSlowdown, Link.LinkOpen};
}
