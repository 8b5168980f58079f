// Prints the wall time of a 16-axis identification scan against smcsim with
// all 16 axes present, next to the sum of 16 raw socket round trips of the
// same lines; of a scan where nothing answers, next to 16 reply timeouts; and of
// a scan of a bus with gaps, next to the timeouts of its silent addresses alone.
// With answers, each figure is the median of several runs on an open
// connection; opening the connection itself is printed apart.
#include "link/exchange.h"
#include "link/identify.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Runs = 9;

template <typename F> double seconds(F work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

template <typename F> double medianSeconds(F work) {
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run)
        samples.push_back(seconds(work));
    std::sort(samples.begin(), samples.end());
    return samples[Runs / 2];
}

double openAndScanSeconds() {
    TestLink().LastAxis = 16;
    return seconds([] { OpenLink(); });
}

double rawRoundTripsSeconds(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", port);
    if (!socket.waitForConnected(5000))
        return -1;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return medianSeconds([&socket] {
        for (int axis = 1; axis <= 16; ++axis) {
            socket.write(QByteArray::number(axis) + " nidentify\r\n");
            socket.waitForBytesWritten(1000);
            while (!socket.canReadLine() && socket.waitForReadyRead(1000)) {
            }
            socket.readLine();
        }
    });
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    {
        SimProcess sim({"--axes", "1-16 tarvex"});
        if (!sim.started())
            return 1;
        sim.useTcp();
        const double opening = openAndScanSeconds();
        const double scan = medianSeconds([] {
            TestLink().LastAxis = 16;
            RescanLink();
        });
        CloseLink();
        const double floor = rawRoundTripsSeconds(sim.port());
        std::printf("all 16 present: scan %.2f ms, 16 raw round trips %.2f ms, ratio %.2f "
                    "(goal: at most 1.2); opening the connection and scanning: %.2f ms\n",
                    scan * 1e3, floor * 1e3, scan / floor, opening * 1e3);
    }
    {
        ScriptedPeer silent(ScriptedPeer::Kind::Tcp);
        ConnectTo(silent);
        CloseLink();
        const double scan = openAndScanSeconds();
        CloseLink();
        const double floor = 16 * ReplyTimeoutMs / 1e3;
        // No proof is asked where nothing answered at all.
        std::printf("none present: scan %.3f s, 16 x 175 ms = %.3f s, ratio %.3f "
                    "(goal: at most 1.2)\n",
                    scan, floor, scan / floor);
    }
    {
        // After a silent address the link proves with an answering axis's
        // status word that no late identity is on its way: one round trip each.
        SimProcess sim({"--axes", "1 tarvex; 6 tarvex; 11 tarvex"});
        if (!sim.started())
            return 1;
        sim.useTcp();
        const double scan = medianSeconds([] {
            TestLink().LastAxis = 16;
            if (!Link.LinkOpen)
                OpenTransport();
            RescanLink();
        });
        CloseLink();
        const int silent = 16 - 3;
        const double floor = silent * ReplyTimeoutMs / 1e3;
        std::printf("gaps (axes 1, 6, 11 present): scan %.3f s, %d x 175 ms = %.3f s, ratio %.3f "
                    "(goal: at most 1.2)\n",
                    scan, silent, floor, scan / floor);
    }
    return 0;
}
