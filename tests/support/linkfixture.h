#pragma once

#include "link/linkstate.h"
#include "scriptedpeer.h"

// Points the link settings at the peer.
void PointLinkAt(const ScriptedPeer &peer);

// Points the link settings at the peer, opens the transport and marks the link
// connected, as a successful identification would.
bool ConnectTo(const ScriptedPeer &peer);

// Starts every test from the start-up state of the link and the debug log.
void ResetLinkAndLog();

// The link state as a test sets it up, beside the program's own writers.
TLinkState &TestLink();

// The traits of a shipped controller type, as its data folder describes it.
ControllerTraits ShippedTraits(const QString &type);
// Makes the link's type a shipped one, as identification would (the type's
// folder is left as it is).
void SetShippedControllerType(const QString &type);
