#include "link/outofstep.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkstate.h"

void SettleBeforeQuestion() {
    if (!Link.OutOfStep)
        return;
    const Transport::Discarded discarded = DiscardUntilQuiet(QuietWindowMs, SettleLimitMs);
    for (const QByteArray &line : discarded.lines)
        WriteDebugLine(ElapsedStamp(), "  discarded >" + QString::fromLatin1(line) + "<");
    if (discarded.uncounted > 0)
        WriteDebugLine(ElapsedStamp(),
                       QString("  discarded %1 more lines").arg(discarded.uncounted));
    Link.OutOfStep = !discarded.quiet;
}
