/*
 * Polls the condition on a QTimer every CheckEveryMs milliseconds and runs the step once, the
 * first time it holds; the returned pointer owns the timer.
 */
#include "eventsteps.h"

#include <QTimer>

namespace {
constexpr int CheckEveryMs = 5;
} // namespace

std::unique_ptr<QObject> WhenTrue(std::function<bool()> condition, std::function<void()> step) {
    auto poll = std::make_unique<QTimer>();
    QTimer *timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, condition, step] {
        if (condition()) {
            // Stopping before the step means the step runs once, even if it spins a nested event
            // loop.
            timer->stop();
            step();
        }
    });
    timer->start(CheckEveryMs);
    return poll;
}
