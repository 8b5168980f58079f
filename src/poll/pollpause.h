#pragma once

#include "link/linkstate.h"

#include <QTimer>

// Dialogs that talk to the controllers or change the link must not overlap the
// status poll; the timer comes back in the state it was found, unless the link
// went away meanwhile.
class PollPause {
public:
    explicit PollPause(QTimer *pollTimer) : timer(pollTimer), wasActive(pollTimer->isActive()) {
        timer->stop();
    }
    ~PollPause() {
        if (wasActive && Link.Connected)
            timer->start();
    }
    PollPause(const PollPause &) = delete;
    PollPause &operator=(const PollPause &) = delete;

private:
    QTimer *timer;
    bool wasActive;
};
