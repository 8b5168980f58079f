/*
 * Keeps the counts of pauses and of permanent stops as dynamic properties on the timer. Each pause
 * records whether the timer ran and the stop count when it began. Its destructor restarts the
 * timer only when no stop came since and no other pause remains.
 */
#include "poll/pollpause.h"

#include "link/linkstate.h"

namespace {
// Kept on the timer itself, so that they go with it.
constexpr char PausesProperty[] = "pollPauses";
constexpr char StopsProperty[] = "pollStops";

int count(const QTimer *timer, const char *name) {
    return timer->property(name).toInt();
}

void add(QTimer *timer, const char *name, int step) {
    timer->setProperty(name, count(timer, name) + step);
}
} // namespace

PollPause::PollPause(QTimer *pollTimer)
    : timer(pollTimer), wasActive(pollTimer->isActive()),
      stopsBefore(count(pollTimer, StopsProperty)) {
    timer->stop();
    add(timer, PausesProperty, +1);
}

PollPause::~PollPause() {
    // The QPointer is null once the timer was deleted, leaving nothing to restore.
    if (!timer)
        return;
    add(timer, PausesProperty, -1);
    // Any stop counted after this pause began keeps the timer off.
    const bool stoppedForGood = count(timer, StopsProperty) != stopsBefore;
    if (wasActive && Link.Connected && !stoppedForGood && !PollPaused(timer))
        timer->start();
}

bool PollPaused(const QTimer *timer) {
    return count(timer, PausesProperty) > 0;
}

void StopPolling(QTimer *timer) {
    timer->stop();
    add(timer, StopsProperty, +1);
}
