#pragma once

#include "link/linkstate.h"

// The link state as its writers in link/ see it. Only link/ includes this
// header (the layout check refuses it anywhere else); everybody else reads Link
// and writes through the named writers.
TLinkState &WritableLink();
