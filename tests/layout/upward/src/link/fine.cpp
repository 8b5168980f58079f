#include "link/linkstate_private.h"
