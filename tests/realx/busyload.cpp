/*
 * Starts the given number of `sh` busy loops, waiting for each to start. They live as long as the
 * object does; the destructor kills each one and waits for it to end, and `running` reports
 * whether every one is still running.
 */
#include "busyload.h"

BusyLoad::BusyLoad(int processes) {
    for (int i = 0; i < processes; ++i) {
        auto spinner = std::make_unique<QProcess>();
        spinner->start("sh", {"-c", "while :; do :; done"});
        spinner->waitForStarted();
        spinners.push_back(std::move(spinner));
    }
}

BusyLoad::~BusyLoad() {
    for (const auto &spinner : spinners) {
        spinner->kill();
        spinner->waitForFinished();
    }
}

bool BusyLoad::running() const {
    for (const auto &spinner : spinners)
        if (spinner->state() != QProcess::Running)
            return false;
    return true;
}
