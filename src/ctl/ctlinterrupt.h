#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Ctrl+C (SIGINT) and SIGTERM as events of the program's own loop. The signal
// handler only writes a byte into a pipe; a notifier on the pipe's other end
// runs the reaction the next time events are let through, between exchanges,
// never inside one. A second signal ends the program at once. A broken pipe
// on the output ends nothing.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch &) = delete;
    InterruptWatch &operator=(const InterruptWatch &) = delete;

    bool requested() const { return caught; }
    // What to do when the signal comes; replaces the reaction set before.
    void onInterrupt(std::function<void()> reaction);
    // Waits while events go on; false as soon as the signal came.
    bool waitUnlessInterrupted(int milliseconds);

private:
    void take();

    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> react;
    bool caught = false;
};
