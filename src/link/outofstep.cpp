#include "link/outofstep.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkstate_private.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
// Long work looks at its Stop and repaints this often while it waits for quiet.
constexpr int SliceMs = 25;

// Writes what was thrown away into the debug log; true when anything came.
bool logDiscarded(const Transport::Discarded &discarded) {
    for (const QByteArray &line : discarded.lines)
        WriteDebugLine(ElapsedStamp(), "  discarded >" + QString::fromLatin1(line) + "<");
    if (discarded.uncounted > 0)
        WriteDebugLine(ElapsedStamp(),
                       QString("  discarded %1 more lines").arg(discarded.uncounted));
    return !discarded.lines.isEmpty() || discarded.uncounted > 0;
}
} // namespace

void SettleBeforeQuestion() {
    if (!Link.OutOfStep)
        return;
    const Transport::Discarded discarded = DiscardUntilQuiet(QuietWindowMs, SettleLimitMs);
    logDiscarded(discarded);
    WritableLink().OutOfStep = !discarded.quiet;
}

void SettleLettingEventsThrough() {
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer all;
    all.start();
    while (Link.OutOfStep && Link.Connected && !all.hasExpired(SettleLimitMs)) {
        const Transport::Discarded discarded = DiscardUntilQuiet(SliceMs, SliceMs);
        if (logDiscarded(discarded) || !discarded.quiet)
            quiet.restart();
        else if (quiet.hasExpired(QuietWindowMs - 1))
            WritableLink().OutOfStep = false;
        QCoreApplication::processEvents();
    }
}
