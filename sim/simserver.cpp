/*
 * Runs a single-threaded poll loop serving one TCP client and, optionally, a pty master. Each is
 * an Endpoint pairing a descriptor, a BusSession and a backlog of unsent bytes. Incoming bytes go
 * to the session's feed, whose immediately due replies join the backlog. On every pass flush also
 * pulls replies whose hold time has passed and writes what the descriptor accepts. The poll
 * timeout shrinks to the earliest pending reply so delayed answers leave on time. listenTcp and
 * openPty are called before run.
 */
#include "simserver.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace smcsim {

namespace {

// After a flush, a backlog above 64 KiB is discarded whole, not trimmed.
constexpr std::size_t kMaxBacklog = 1 << 16; // bytes kept for a client that stops reading

void setNonBlocking(int fd) {
    // Adds O_NONBLOCK while keeping the descriptor's other status flags.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

SimServer::SimServer(SmcBus &bus, int holdAnswersMs) : m_bus(bus), m_holdAnswersMs(holdAnswersMs) {}

// Every session gets the same hold time; constructing a BusSession also resets the bus's
// per-connection late-reply state.
std::unique_ptr<BusSession> SimServer::newSession() {
    auto session = std::make_unique<BusSession>(m_bus);
    session->holdAnswers(m_holdAnswersMs);
    return session;
}

SimServer::~SimServer() {
    // Descriptors still at -1 are skipped.
    closeClient();
    for (int fd : {m_listenFd, m_pty.fd, m_ptySlaveFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool SimServer::listenTcp(int port, std::string &error) {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        error = std::strerror(errno);
        return false;
    }
    int yes = 1;
    // SO_REUSEADDR lets a quick restart bind a port whose old connections are still in TIME_WAIT.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 8) != 0) {
        error = std::strerror(errno);
        return false;
    }
    socklen_t len = sizeof addr;
    // Reads back the port the kernel chose when port 0 was asked for.
    getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_tcpPort = ntohs(addr.sin_port);
    // Non-blocking so acceptClient's accept4 returns at once if the connection vanished between
    // poll and accept.
    setNonBlocking(m_listenFd);
    return true;
}

bool SimServer::openPty(std::string &slavePath, std::string &error) {
    char name[256] = {};
    int master = -1;
    // The slave descriptor stays open in m_ptySlaveFd for the server's lifetime.
    if (::openpty(&master, &m_ptySlaveFd, name, nullptr, nullptr) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Raw line discipline: no echo, no CR/LF translation, like a serial device.
    termios tio{};
    tcgetattr(m_ptySlaveFd, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_ptySlaveFd, TCSANOW, &tio);
    // Non-blocking so readFrom's loop ends on EAGAIN instead of blocking.
    setNonBlocking(master);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(m_ptySlaveFd, F_SETFD, FD_CLOEXEC);
    m_pty.fd = master;
    m_pty.session = newSession();
    slavePath = name;
    return true;
}

// A new connection closes the current client first, discarding its session, its queued replies and
// its unsent bytes.
void SimServer::acceptClient() {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    closeClient();
    int yes = 1;
    // TCP_NODELAY sends each short reply at once instead of letting Nagle's algorithm hold it
    // back.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    m_client.fd = fd;
    m_client.session = newSession();
}

void SimServer::closeClient() {
    if (m_client.fd >= 0)
        ::close(m_client.fd);
    m_client.fd = -1;
    m_client.session.reset();
    m_client.outgoing.clear();
}

// Reads until the descriptor would block, feeding each chunk to the session and printing its
// interleave reports on stderr.
void SimServer::readFrom(Endpoint &ep, bool isPty) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(ep.fd, buf, sizeof buf);
        if (n > 0) {
            ep.outgoing += ep.session->feed(std::string_view(buf, static_cast<std::size_t>(n)));
            for (const std::string &report : ep.session->takeReports())
                std::fprintf(stderr, "smcsim: %s\n", report.c_str());
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: drained. EIO on the pty: no one has the slave open; harmless.
        if (!isPty && (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)))
            closeClient();
        return;
    }
}

void SimServer::flush(Endpoint &ep) {
    if (ep.fd < 0)
        return;
    ep.outgoing += ep.session->takeOutput();
    while (!ep.outgoing.empty()) {
        // Tries send first; on the pty master send fails with ENOTSOCK and write is used instead.
        const ssize_t n = ::send(ep.fd, ep.outgoing.data(), ep.outgoing.size(), MSG_NOSIGNAL);
        const ssize_t written =
            n < 0 && errno == ENOTSOCK ? ::write(ep.fd, ep.outgoing.data(), ep.outgoing.size()) : n;
        // An error or zero write leaves the rest in the backlog; POLLOUT is requested next pass
        // while it is non-empty.
        if (written <= 0)
            break;
        ep.outgoing.erase(0, static_cast<std::size_t>(written));
    }
    if (ep.outgoing.size() > kMaxBacklog)
        ep.outgoing.clear();
}

int SimServer::pollTimeoutMs() const {
    int timeout = 500; // bounded so that a stop request is never missed for long
    const std::int64_t now = m_bus.clock().nowUs();
    for (const Endpoint *ep : {&m_client, &m_pty}) {
        if (ep->fd < 0 || !ep->session)
            continue;
        if (const auto due = ep->session->nextDueUs()) {
            const std::int64_t waitUs = std::max<std::int64_t>(0, *due - now);
            // Rounds up to whole milliseconds: a 1500 µs wait gives 2 ms, so poll never wakes
            // before the reply is due.
            timeout = std::min<int>(timeout, static_cast<int>((waitUs + 999) / 1000));
        }
    }
    return timeout;
}

void SimServer::run(const volatile std::sig_atomic_t &stop) {
    while (!stop) {
        pollfd fds[3];
        int count = 0;
        int listenIndex = -1, clientIndex = -1, ptyIndex = -1;
        if (m_listenFd >= 0) {
            listenIndex = count;
            fds[count++] = {m_listenFd, POLLIN, 0};
        }
        if (m_client.fd >= 0) {
            clientIndex = count;
            // POLLOUT is asked for only while bytes wait, otherwise a writable socket would wake
            // poll on every pass.
            const short out = m_client.outgoing.empty() ? 0 : POLLOUT;
            fds[count++] = {m_client.fd, static_cast<short>(POLLIN | out), 0};
        }
        if (m_pty.fd >= 0) {
            ptyIndex = count;
            const short out = m_pty.outgoing.empty() ? 0 : POLLOUT;
            fds[count++] = {m_pty.fd, static_cast<short>(POLLIN | out), 0};
        }
        const int ready = ::poll(fds, static_cast<nfds_t>(count), pollTimeoutMs());
        // EINTR from a stop signal falls through so the while condition sees the flag.
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0) {
            // Hang-up and error also go to readFrom, whose read returns 0 or fails and closes the
            // client.
            if (clientIndex >= 0 && (fds[clientIndex].revents & (POLLIN | POLLHUP | POLLERR)))
                readFrom(m_client, false);
            if (ptyIndex >= 0 && (fds[ptyIndex].revents & POLLIN))
                readFrom(m_pty, true);
            // Accepting after reading means input already arrived from the old client is processed
            // before it is replaced.
            if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN))
                acceptClient();
        }
        // Flushing runs every pass, even after a timeout with nothing ready, so held replies leave
        // once due.
        flush(m_client);
        // A requested drop waits until the backlog is empty and no reply is pending, so the client
        // still receives every answer it is owed.
        if (m_client.fd >= 0 && m_client.session->dropRequested() && m_client.outgoing.empty() &&
            !m_client.session->nextDueUs())
            closeClient();
        flush(m_pty);
        if (m_pty.session && m_pty.session->dropRequested())
            m_pty.session = newSession(); // a serial line cannot drop
    }
}

} // namespace smcsim
