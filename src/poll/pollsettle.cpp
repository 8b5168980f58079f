#include "poll/pollsettle.h"

#include "link/linkoperation.h"
#include "poll/pollcycle.h"
#include "poll/polldrain.h"
#include "poll/pollpause.h"

#include <QTimer>

void SettlePollTimer(QTimer *timer, bool stepSucceeded) {
    const AfterPollStep after = AfterStep(stepSucceeded);
    if (timer->interval() != after.intervalMs)
        timer->setInterval(after.intervalMs);
    if (!after.drainLink)
        return;
    // The drain lets events through: nothing else may start on the link meanwhile.
    if (const auto hold = TakeLink(QStringLiteral("poll drain"))) {
        PollPause pause(timer);
        DrainLink();
    }
}
