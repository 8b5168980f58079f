#pragma once

#include <QPointer>
#include <QTimer>

// Dialogs that talk to the controllers or change the link must not overlap a
// status poll, and a poll's drain must not tick into itself. The pause switches
// the timer off; only the pause switches it on again, and only when it was on,
// the link is still connected and no window's close stopped the timer for good
// meanwhile (StopPolling). Pauses may nest.
class PollPause {
public:
    explicit PollPause(QTimer *pollTimer);
    ~PollPause();
    PollPause(const PollPause &) = delete;
    PollPause &operator=(const PollPause &) = delete;

private:
    QPointer<QTimer> timer;
    bool wasActive;
    int stopsBefore;
};

// True while a pause holds the timer off: nobody else may switch it on.
bool PollPaused(const QTimer *timer);

// A window's close: the timer stays off, whatever pause is still open on it.
void StopPolling(QTimer *timer);
