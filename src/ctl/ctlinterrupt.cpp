#include "ctl/ctlinterrupt.h"

#include "common/eventwait.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// How soon a wait notices the signal.
constexpr int WaitSliceMs = 100;

int pipeEnds[2] = {-1, -1};

void noteSignal(int) {
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a signal.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Blocking waits on the link are bounded; letting them resume keeps every
    // exchange whole.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}
} // namespace

InterruptWatch::InterruptWatch() {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { take(); });
    handle(SIGINT, noteSignal);
    handle(SIGTERM, noteSignal);
    // A reader that leaves the pipe of our output must not end a download
    // halfway; the writes fail instead and the work goes on to its end.
    handle(SIGPIPE, SIG_IGN);
}

InterruptWatch::~InterruptWatch() {
    if (!notifier)
        return;
    handle(SIGINT, SIG_DFL);
    handle(SIGTERM, SIG_DFL);
    notifier.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void InterruptWatch::onInterrupt(std::function<void()> reaction) {
    react = std::move(reaction);
}

// The first signal asks for a stop that keeps the controllers safe; a second
// one, while that stop still waits, is not held back.
void InterruptWatch::take() {
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    handle(SIGINT, SIG_DFL);
    handle(SIGTERM, SIG_DFL);
    if (caught)
        return;
    caught = true;
    if (react)
        react();
}

bool InterruptWatch::waitUnlessInterrupted(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = milliseconds; left > 0 && !caught; left = milliseconds - clock.elapsed())
        WaitProcessingEvents(int(std::min<qint64>(left, WaitSliceMs)));
    return !caught;
}
