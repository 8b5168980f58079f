#include "scriptedpeer.h"

#include "link/replytimeout.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int IdlePollMs = 200;
} // namespace

ScriptedPeer::ScriptedPeer(Kind k) : kind(k) {
    clock.start();
    (void)!::pipe(wakeFds);
    if (kind == Kind::Tcp) {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listenFd, 4);
        socklen_t length = sizeof address;
        ::getsockname(listenFd, reinterpret_cast<sockaddr *>(&address), &length);
        tcpPort = ntohs(address.sin_port);
    } else {
        char name[128] = {};
        termios raw{};
        cfmakeraw(&raw);
        ::openpty(&clientFd, &slaveKeepFd, name, &raw, nullptr);
        ::fcntl(clientFd, F_SETFL, ::fcntl(clientFd, F_GETFL) | O_NONBLOCK);
        slavePath = QString::fromLocal8Bit(name);
    }
    worker = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer() {
    stopping = true;
    wake();
    worker.join();
    for (int fd : {listenFd, clientFd, slaveKeepFd, wakeFds[0], wakeFds[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void ScriptedPeer::setScript(Script s) {
    std::lock_guard lock(mutex);
    script = std::move(s);
}

void ScriptedPeer::push(const QByteArray &bytes) {
    {
        std::lock_guard lock(mutex);
        outbox.append(bytes);
    }
    wake();
}

void ScriptedPeer::wake() {
    (void)!::write(wakeFds[1], "x", 1);
}

void ScriptedPeer::holdAnswers(int ms) {
    std::lock_guard lock(mutex);
    holdMs = ms;
}

QList<QByteArray> ScriptedPeer::interleaved() const {
    std::lock_guard lock(mutex);
    return interleavedLines;
}

QByteArray ScriptedPeer::received() const {
    std::lock_guard lock(mutex);
    return everything;
}

bool ScriptedPeer::waitForTail(const QByteArray &tail, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!received().endsWith(tail)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// Writes never block: what the program does not read yet waits in the outbox, so
// a test can flood the line without stalling either side.
void ScriptedPeer::run() {
    while (!stopping) {
        releaseDueAnswers();
        short clientEvents = POLLIN;
        {
            std::lock_guard lock(mutex);
            if (!outbox.isEmpty())
                clientEvents |= POLLOUT;
        }
        pollfd fds[3] = {
            {wakeFds[0], POLLIN, 0}, {listenFd, POLLIN, 0}, {clientFd, clientEvents, 0}};
        if (::poll(fds, 3, msUntilNextAnswer()) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            (void)!::read(wakeFds[0], drain, sizeof drain);
        }
        if (fds[1].revents & POLLIN)
            acceptClient();
        if (fds[2].revents & POLLOUT)
            flushOutbox();
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR))
            readFromClient();
    }
}

void ScriptedPeer::flushOutbox() {
    std::lock_guard lock(mutex);
    if (clientFd < 0 || outbox.isEmpty())
        return;
    const ssize_t n = ::write(clientFd, outbox.constData(), size_t(outbox.size()));
    if (n > 0)
        outbox.remove(0, n);
}

void ScriptedPeer::acceptClient() {
    const int fd = ::accept(listenFd, nullptr, nullptr);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::lock_guard lock(mutex);
    if (clientFd >= 0)
        ::close(clientFd);
    clientFd = fd;
    peerClosed = false;
}

// Only the bytes that came now are searched for the terminator: a test that
// sends a megabyte on one line must not cost the peer time that grows with
// the square of its length, which a busy machine turns into missed answers.
void ScriptedPeer::readFromClient() {
    char buffer[65536];
    const ssize_t n = ::read(clientFd, buffer, sizeof buffer);
    if (n < 0 && errno == EAGAIN)
        return;
    if (n <= 0) {
        // A pty master reads EIO while no one holds the slave; our own slave
        // descriptor keeps that from happening, so this is a real hang-up.
        peerClosed = true;
        if (kind == Kind::Tcp)
            closeClient();
        return;
    }
    qsizetype searchFrom = 0;
    {
        std::lock_guard lock(mutex);
        everything.append(buffer, n);
        searchFrom = std::max<qsizetype>(0, inbox.size() - 1);
        inbox.append(buffer, n);
    }
    for (;;) {
        QByteArray line;
        {
            std::lock_guard lock(mutex);
            const qsizetype end = inbox.indexOf("\r\n", searchFrom);
            if (end < 0)
                break;
            line = inbox.left(end);
            inbox.remove(0, end + 2);
            searchFrom = 0;
        }
        answerLine(line);
    }
}

// Answers leave in order, each at its time: a late one holds back those behind
// it, and lines that arrive meanwhile are read (and judged) at once.
void ScriptedPeer::answerLine(const QByteArray &line) {
    std::lock_guard lock(mutex);
    const qint64 now = clock.elapsed();
    if (holdMs > 0 && now < answeredMs && now - askedMs < ReplyTimeoutMs)
        interleavedLines << line;
    const Answer answer = script ? script(line) : Answer{};
    if (answer.bytes.isEmpty() && !answer.hangUp)
        return;
    qint64 due = now + answer.delayMs + (answer.bytes.isEmpty() ? 0 : holdMs);
    if (!scheduled.empty())
        due = std::max(due, scheduled.back().dueMs);
    scheduled.push_back({due, answer.bytes, answer.hangUp});
    if (!answer.bytes.isEmpty()) {
        askedMs = now;
        answeredMs = due;
    }
}

bool ScriptedPeer::answersPending() const {
    std::lock_guard lock(mutex);
    return !scheduled.empty();
}

int ScriptedPeer::msUntilNextAnswer() const {
    std::lock_guard lock(mutex);
    if (scheduled.empty())
        return IdlePollMs;
    return int(std::clamp<qint64>(scheduled.front().dueMs - clock.elapsed(), 0, IdlePollMs));
}

void ScriptedPeer::releaseDueAnswers() {
    std::lock_guard lock(mutex);
    while (!scheduled.empty() && scheduled.front().dueMs <= clock.elapsed()) {
        const Scheduled answer = scheduled.front();
        scheduled.pop_front();
        if (clientFd < 0)
            continue;
        outbox.append(answer.bytes);
        if (answer.hangUp)
            hangUpClient();
    }
}

// What was scripted before the hang-up still goes out first.
void ScriptedPeer::hangUpClient() {
    const ssize_t n = ::write(clientFd, outbox.constData(), size_t(outbox.size()));
    outbox.remove(0, qMax<ssize_t>(n, 0));
    if (kind == Kind::Tcp) {
        ::close(clientFd);
        clientFd = -1;
    } else {
        ::close(slaveKeepFd);
        slaveKeepFd = -1;
        ::close(clientFd);
        clientFd = -1;
    }
}

void ScriptedPeer::closeClient() {
    std::lock_guard lock(mutex);
    if (clientFd >= 0)
        ::close(clientFd);
    clientFd = -1;
    outbox.clear();
}
