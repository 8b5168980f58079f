#include "poll/pollsettle.h"

#include "link/linkoperation.h"
#include "link/outofstep.h"
#include "poll/pollcycle.h"
#include "poll/pollpause.h"

#include <QTimer>

void SettlePollTimer(QTimer *timer, bool stepSucceeded) {
    const AfterPollStep after = AfterStep(stepSucceeded);
    if (timer->interval() != after.intervalMs)
        timer->setInterval(after.intervalMs);
    if (!after.drainLink)
        return;
    // The wait lets events through: nothing else may start on the link meanwhile.
    // Beside a jog, which holds the link and lets the poll run, the jog's hold
    // keeps others out already. Settled here, the next tick's question does not
    // wait for late replies with the window held.
    const auto hold = TakeLink(QStringLiteral("poll drain"));
    PollPause pause(timer);
    SettleLettingEventsThrough();
}
