#include "poll/pollsettle.h"

#include "poll/pollcycle.h"
#include "poll/polldrain.h"
#include "poll/pollpause.h"

#include <QTimer>

void SettlePollTimer(QTimer *timer, bool stepSucceeded) {
    const AfterPollStep after = AfterStep(stepSucceeded);
    if (timer->interval() != after.intervalMs)
        timer->setInterval(after.intervalMs);
    if (after.drainLink) {
        PollPause pause(timer);
        DrainLink();
    }
}
