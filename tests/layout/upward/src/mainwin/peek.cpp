#include "link/linkstate.h"
#include "link/linkstate_private.h"
