#pragma once

#include "scriptedpeer.h"

// Points the link settings at the peer.
void PointLinkAt(const ScriptedPeer &peer);

// Points the link settings at the peer, opens the transport and marks the link
// connected, as a successful identification would.
bool ConnectTo(const ScriptedPeer &peer);

// Starts every test from the start-up state of the link and the debug log.
void ResetLinkAndLog();
