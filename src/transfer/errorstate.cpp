#include "transfer/errorstate.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "link/outofstep.h"

#include <QCoreApplication>

namespace {
// The transfers ask these between lines, with events let through anyway: a
// late answer to the last question is waited out the same way.
Answer askState(const QString &command, const QString &orvanCommand) {
    SettleLettingEventsThrough();
    if (Link.Controller.traits.speaksOrvan())
        return Query(orvanCommand, QString(), 0);
    return Query(QString(), command, Link.CurrentAxis);
}
} // namespace

Answer AskErrorState() {
    return askState("gne", "ge");
}

Answer AskStackState() {
    return askState("ngsp", "gsp");
}

void ClearErrorState() {
    if (Link.Controller.traits.speaksOrvan())
        Send("clear", QString(), 0);
    else
        Send(QString(), "nclear", Link.CurrentAxis);
}

void WaitForNoError() {
    (void)AskUntilZero(AskErrorState, [] { QCoreApplication::processEvents(); });
}
