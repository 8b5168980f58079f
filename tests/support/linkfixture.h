#pragma once

#include "link/latereply.h"
#include "link/linkstate.h"
#include "scriptedpeer.h"

#include <QList>

// Points the link settings at the peer.
void PointLinkAt(const ScriptedPeer &peer);

// Points the link settings at the peer, opens the transport and marks the link
// connected, as a successful identification would.
bool ConnectTo(const ScriptedPeer &peer);

// The same, with the axis present and its identify reply known, as a scan that
// found it leaves the link: the link can then prove where late replies stand.
bool ConnectScanned(const ScriptedPeer &peer, int axis, const QString &identity);

// Starts every test from the start-up state of the link and the debug log.
void ResetLinkAndLog();

// The link state as a test sets it up, beside the program's own writers.
TLinkState &TestLink();

// The traits of a shipped controller type, as its data folder describes it.
ControllerTraits ShippedTraits(const QString &type);
// Makes the link's type a shipped one, as identification would (the type's
// folder is left as it is).
void SetShippedControllerType(const QString &type);

// The late replies said while it lives, as the window and tarvexctl hear them.
class LateRepliesSaid {
public:
    LateRepliesSaid();
    ~LateRepliesSaid();
    LateRepliesSaid(const LateRepliesSaid &) = delete;
    LateRepliesSaid &operator=(const LateRepliesSaid &) = delete;
    QList<LateReply> said;

private:
    QMetaObject::Connection connection;
};
