#include "ctl/ctloperator.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

bool OperatorInput::readAvailable() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, 0) > 0) {
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            atEnd = true;
            return false;
        }
        // Only the end of the line answers; what was typed on it does not matter.
        if (byte == '\n')
            return true;
    }
    if (input.revents & (POLLERR | POLLNVAL))
        atEnd = true;
    return false;
}

bool OperatorInput::waitForLine() {
    // A closed standard input never becomes readable; it has ended.
    if (::fcntl(STDIN_FILENO, F_GETFD) == -1)
        atEnd = true;
    if (atEnd)
        return false;
    bool gotLine = false;
    QEventLoop loop;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [this, &gotLine, &loop] {
        gotLine = readAvailable();
        if (gotLine || atEnd)
            loop.quit();
    });
    waiting = &loop;
    loop.exec();
    waiting = nullptr;
    return gotLine;
}

void OperatorInput::quit() {
    if (waiting)
        waiting->quit();
}
