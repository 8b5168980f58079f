/*
 * Discards reply lines until a read gives nothing within its timeout or 26 reads are done. Events
 * run after every read, including the one that ends the loop.
 */
#include "poll/polldrain.h"

#include "link/link.h"

#include <QCoreApplication>

namespace {
constexpr int DrainLineTimeoutMs = 50;
constexpr int MaxDrainReads = 26;
} // namespace

int DrainLink() {
    int discarded = 0;
    for (int read = 0; read < MaxDrainReads; ++read) {
        const bool gotLine = !ReceiveLine(DrainLineTimeoutMs).isEmpty();
        QCoreApplication::processEvents();
        if (!gotLine)
            break;
        ++discarded;
    }
    return discarded;
}
