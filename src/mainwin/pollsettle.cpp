/*
 * After a poll step, sets the timer interval AfterStep chooses only when it changed, and drains
 * the link under a PollPause when asked.
 */
#include "mainwin/pollsettle.h"

#include "mainwin/pollcycle.h"
#include "mainwin/polldrain.h"
#include "mainwin/pollpause.h"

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
