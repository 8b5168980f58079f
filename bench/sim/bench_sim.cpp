// Exchanges per second that one client gets from smcsim over TCP loopback,
// and the median reply latency; plus the in-process rate of the bus model.

#include "simclock.h"
#include "smcbus.h"

#include <QCoreApplication>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        return -1;
    // TCP_NODELAY sends each short request at once instead of holding it back to join later data,
    // which would otherwise add delay to every one-line exchange.
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

// One exchange: a line out, read until the reply's CR LF.
bool exchange(int fd, const std::string &line) {
    // Anything short of the whole line going out in one call counts as a failed exchange.
    if (::send(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size()))
        return false;
    char buf[256];
    std::string reply;
    // Replies are gathered until the text ends in CR LF, so a reply split over reads still counts
    // once: "OK\r" then "\n" fails the first check and passes after the second recv; a closed peer
    // or error (n <= 0) ends with false.
    while (reply.size() < 2 || reply.compare(reply.size() - 2, 2, "\r\n") != 0) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        reply.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

void tcpFigures(int rounds) {
    QProcess sim;
    sim.start(QStringLiteral(SMCSIM_PATH), {"--axes", "1-3 tarvex-nt"});
    if (!sim.waitForReadyRead(5000)) {
        std::printf("smcsim did not start\n");
        return;
    }
    // The port is the number after the last colon of the trimmed first output line, so "host:4711"
    // gives 4711.
    const QByteArray announce = sim.readLine().trimmed();
    const int port = announce.mid(announce.lastIndexOf(':') + 1).toInt();
    const int fd = connectTo(port);
    if (fd < 0) {
        std::printf("cannot connect to %s\n", announce.constData());
        return;
    }
    const std::string lines[] = {" 1 np\r\n", " 1 nst\r\n", " 1 getswst\r\n"};
    // A thousand untimed warm-up exchanges cycle through the three requests by i % 3; their
    // results are ignored.
    for (int i = 0; i < 1000; ++i)
        exchange(fd, lines[i % 3]);
    std::vector<double> latencyUs;
    latencyUs.reserve(static_cast<std::size_t>(rounds));
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        // A failed exchange stops the run, so latencyUs holds only completed exchanges and its
        // size is the printed count.
        if (!exchange(fd, lines[i % 3]))
            break;
        latencyUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    sim.terminate();
    sim.waitForFinished(3000);
    // After sorting, the median is element size/2 and the 99th percentile element size*99/100: for
    // 50000 samples, indices 25000 and 49500; an empty run prints 0 for both.
    std::sort(latencyUs.begin(), latencyUs.end());
    const double median = latencyUs.empty() ? 0 : latencyUs[latencyUs.size() / 2];
    const double p99 = latencyUs.empty() ? 0 : latencyUs[latencyUs.size() * 99 / 100];
    std::printf("TCP loopback: %zu exchanges in %.3f s = %.0f exchanges/s; "
                "median latency %.1f us, 99th percentile %.1f us\n",
                latencyUs.size(), seconds, double(latencyUs.size()) / seconds, median, p99);
}

// Feeds the same request to the bus model directly, with no socket, and adds up the reply lengths
// so the result of each call is used and printed.
void inProcessFigures(int rounds) {
    smcsim::SteadyClock clock;
    smcsim::SmcBus bus(smcsim::demoBus(), clock);
    smcsim::BusSession link(bus);
    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        bytes += link.feed(" 2 nst\r\n").size();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("In-process:   %d exchanges in %.3f s = %.0f exchanges/s (%zu reply bytes)\n",
                rounds, seconds, rounds / seconds, bytes);
}

} // namespace

// The QCoreApplication exists before tcpFigures starts its QProcess; the TCP run does 50000
// exchanges and the in-process run 500000.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    tcpFigures(50000);
    inProcessFigures(500000);
    return 0;
}
