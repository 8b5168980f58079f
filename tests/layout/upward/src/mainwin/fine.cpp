#include "cmdlist/side.h"
#include "link/link.h"
#include "poll/down.h"
