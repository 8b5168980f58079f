#pragma once

#include "app/displaycheck.h"

// The probes of this machine: an X connection, the Wayland compositor's socket, the
// platform plugins Qt would find. An X connection that opened stays open until the
// probes (all copies) are gone: keep them until Qt has connected.
WindowSystemProbes SystemWindowProbes();
