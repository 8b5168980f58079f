// Prints the median round trip of Query over TCP loopback next to that of a
// raw blocking socket write-and-read-line against the same instantly answering
// peer, and their ratio. The link adds framing, bookkeeping and Qt's socket
// layer; it must add no waiting.
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "rawsocket.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Rounds = 3000;
constexpr int Warmup = 200;

using Clock = std::chrono::steady_clock;

template <typename F> double medianMicros(F roundTrip) {
    for (int i = 0; i < Warmup; ++i)
        roundTrip();
    std::vector<double> samples;
    samples.reserve(Rounds);
    for (int i = 0; i < Rounds; ++i) {
        const auto start = Clock::now();
        roundTrip();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + Rounds / 2, samples.end());
    return samples[Rounds / 2];
}

bool rawRoundTrip(int fd) {
    static const char line[] = " 1 np\r\n";
    if (::write(fd, line, sizeof line - 1) != ssize_t(sizeof line - 1))
        return false;
    // The peer answers one short line per request, so a line ends where a read ends.
    char buffer[256];
    size_t filled = 0;
    while (filled < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + filled, sizeof buffer - filled);
        if (n <= 0)
            return false;
        filled += size_t(n);
        if (filled >= 2 && buffer[filled - 2] == '\r' && buffer[filled - 1] == '\n')
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"12.500000\r\n"}; });

    if (!ConnectTo(peer)) {
        std::fprintf(stderr, "cannot connect to the peer\n");
        return 1;
    }
    QString reply;
    const double exchange = medianMicros([&reply] { reply = Query("", "np", 1).text(); });
    if (reply != "12.500000") {
        std::fprintf(stderr, "unexpected reply\n");
        return 1;
    }
    CloseLink();

    const int fd = RawLoopbackConnect(peer.port());
    if (fd < 0) {
        std::fprintf(stderr, "raw connect failed\n");
        return 1;
    }
    const double raw = medianMicros([fd] { rawRoundTrip(fd); });
    ::close(fd);

    std::printf("exchange median round trip: %.1f us\n", exchange);
    std::printf("raw socket median round trip: %.1f us\n", raw);
    std::printf("ratio exchange/raw: %.2f (goal: at most 1.5)\n", exchange / raw);
    return 0;
}
