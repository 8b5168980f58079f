// Prints how soon a released jog key puts the stop line on the wire: from the
// key-release event entering the event queue to a loopback peer reading the
// last byte of " 1 stopspeed", median over many holds of random length while
// the status poll runs. Next to it, under the same conditions (the same idle
// times before each, the same poll running), a raw blocking socket write of
// the same line to a second peer, and the ratio of the medians. Goal: at most 2
// (the stop never waits behind a poll or for anything else).
#include "common/eventwait.h"
#include "diag/u_speedmode.h"
#include "jogfixture.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "rawsocket.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Holds = 200;
constexpr int Warmup = 10;
constexpr int ShortestHoldMs = 20;
constexpr int LongestHoldMs = 150; // past a poll interval, so releases meet every phase
constexpr int PollIntervalMs = 125;
constexpr int StopTimeoutMs = 2000;
const QByteArray StopLine(" 1 stopspeed");

using Clock = std::chrono::steady_clock;

// When a peer read each stop line, stamped on the peer's thread.
class StopStamps {
public:
    void mark() {
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        stamps.push_back(now);
        arrived.notify_all();
    }
    // The stamp of the n-th stop (from 1), once it is there.
    std::optional<Clock::time_point> waitFor(size_t n) {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::milliseconds(StopTimeoutMs),
                              [&] { return stamps.size() >= n; }))
            return std::nullopt;
        return stamps[n - 1];
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Clock::time_point> stamps;
};

// Notes when the window takes the release, so the wait for the peer begins only
// once the event loop has delivered it.
class ReleaseSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyRelease)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

double microsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct Figures {
    double median = 0;
    double p90 = 0;
};

Figures figuresOf(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

struct Samples {
    std::vector<double> release;
    std::vector<double> raw;
};

class Bench {
public:
    Bench()
        : jog("2.000000", [this](const QByteArray &line) {
              if (line == StopLine)
                  jogStops.mark();
          }) {
        rawPeer.setScript([this](const QByteArray &line) {
            if (line == StopLine)
                rawStops.mark();
            return ScriptedPeer::Answer{};
        });
    }

    bool start() {
        if (!jog.connect("tarvex-nt"))
            return false;
        TestLink().PollInterval = PollIntervalMs;
        rawFd = RawLoopbackConnect(rawPeer.port());
        f_main->btn_speedmodeClick();
        f_speedmode->installEventFilter(&release);
        return rawFd >= 0 && f_speedmode->isVisible();
    }
    ~Bench() {
        if (rawFd >= 0)
            ::close(rawFd);
    }

    std::optional<Samples> run() {
        std::mt19937 random(9);
        std::uniform_int_distribution<int> idleMs(ShortestHoldMs, LongestHoldMs);
        Samples samples;
        for (size_t round = 1; round <= size_t(Warmup + Holds); ++round) {
            const auto released = holdAndRelease(idleMs(random), round);
            WaitProcessingEvents(idleMs(random));
            const auto written = rawWrite(round);
            if (!released || !written)
                return std::nullopt;
            if (round > size_t(Warmup)) {
                samples.release.push_back(*released);
                samples.raw.push_back(*written);
            }
        }
        return samples;
    }

private:
    std::optional<double> holdAndRelease(int holdMs, size_t round) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(f_speedmode, &press);
        WaitProcessingEvents(holdMs);
        release.seen = false;
        const auto start = Clock::now();
        QApplication::postEvent(f_speedmode,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
        while (!release.seen)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto stopped = jogStops.waitFor(round);
        return stopped ? std::optional(microsBetween(start, *stopped)) : std::nullopt;
    }

    std::optional<double> rawWrite(size_t round) {
        const QByteArray wire = StopLine + "\r\n";
        const auto start = Clock::now();
        if (::write(rawFd, wire.constData(), size_t(wire.size())) != wire.size())
            return std::nullopt;
        const auto stopped = rawStops.waitFor(round);
        return stopped ? std::optional(microsBetween(start, *stopped)) : std::nullopt;
    }

    StopStamps jogStops;
    StopStamps rawStops;
    JogFixture jog;
    ScriptedPeer rawPeer{ScriptedPeer::Kind::Tcp};
    int rawFd = -1;
    ReleaseSeen release;
};
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    if (!bench.start()) {
        std::fprintf(stderr, "the speed mode could not be opened on the peer\n");
        return 1;
    }
    const auto samples = bench.run();
    if (!samples) {
        std::fprintf(stderr, "a stop did not reach its peer\n");
        return 1;
    }
    const Figures release = figuresOf(samples->release);
    const Figures raw = figuresOf(samples->raw);
    std::printf("%d holds of %d..%d ms, status poll every %d ms\n", Holds, ShortestHoldMs,
                LongestHoldMs, PollIntervalMs);
    std::printf("key release to stop at the peer: median %7.1f us, 90th percentile %7.1f us\n",
                release.median, release.p90);
    std::printf("raw socket write of the same line: median %7.1f us, 90th percentile %7.1f us\n",
                raw.median, raw.p90);
    std::printf("ratio of the medians: %.2f (goal: at most 2)\n", release.median / raw.median);
    return 0;
}
