#pragma once

#include "smcbus.h"

#include <csignal>
#include <memory>
#include <string>

namespace smcsim {

// Serves the bus to one TCP client at a time on 127.0.0.1 and, optionally, on
// a pseudo-terminal, from a single poll() loop. A newer TCP client replaces
// the current one; a client that goes away leaves the server running.
class SimServer {
public:
    // holdAnswersMs: see BusSession::holdAnswers; its reports go to stderr.
    explicit SimServer(SmcBus &bus, int holdAnswersMs = 0);
    ~SimServer();
    SimServer(const SimServer &) = delete;
    SimServer &operator=(const SimServer &) = delete;

    // port 0 picks a free port; tcpPort() tells which.
    bool listenTcp(int port, std::string &error);
    int tcpPort() const { return m_tcpPort; }
    // Opens a pseudo-terminal; its slave path is what a serial client opens.
    bool openPty(std::string &slavePath, std::string &error);

    // Serves until stop becomes non-zero (set from a signal handler).
    void run(const volatile std::sig_atomic_t &stop);

private:
    struct Endpoint {
        int fd = -1;
        std::unique_ptr<BusSession> session;
        std::string outgoing;
    };
    std::unique_ptr<BusSession> newSession();
    void acceptClient();
    void closeClient();
    void readFrom(Endpoint &ep, bool isPty);
    void flush(Endpoint &ep);
    int pollTimeoutMs() const;

    SmcBus &m_bus;
    int m_holdAnswersMs;
    int m_listenFd = -1;
    int m_tcpPort = 0;
    Endpoint m_client;
    Endpoint m_pty;
    int m_ptySlaveFd = -1; // held open so the master never sees a hang-up
};

} // namespace smcsim
