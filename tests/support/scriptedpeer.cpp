#include "scriptedpeer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

ScriptedPeer::ScriptedPeer(Kind k) : kind(k) {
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
        short clientEvents = POLLIN;
        {
            std::lock_guard lock(mutex);
            if (!outbox.isEmpty())
                clientEvents |= POLLOUT;
        }
        pollfd fds[3] = {
            {wakeFds[0], POLLIN, 0}, {listenFd, POLLIN, 0}, {clientFd, clientEvents, 0}};
        if (::poll(fds, 3, 200) <= 0)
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

void ScriptedPeer::readFromClient() {
    char buffer[4096];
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
    {
        std::lock_guard lock(mutex);
        everything.append(buffer, n);
        inbox.append(buffer, n);
    }
    for (;;) {
        QByteArray line;
        {
            std::lock_guard lock(mutex);
            const qsizetype end = inbox.indexOf("\r\n");
            if (end < 0)
                break;
            line = inbox.left(end);
            inbox.remove(0, end + 2);
        }
        answerLine(line);
    }
}

void ScriptedPeer::answerLine(const QByteArray &line) {
    Answer answer;
    {
        std::lock_guard lock(mutex);
        if (script)
            answer = script(line);
    }
    if (answer.delayMs > 0)
        QThread::msleep(ulong(answer.delayMs));
    std::lock_guard lock(mutex);
    if (clientFd < 0)
        return;
    outbox.append(answer.bytes);
    if (answer.hangUp) {
        // What was scripted before the hang-up still goes out first.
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
}

void ScriptedPeer::closeClient() {
    std::lock_guard lock(mutex);
    if (clientFd >= 0)
        ::close(clientFd);
    clientFd = -1;
    outbox.clear();
}
