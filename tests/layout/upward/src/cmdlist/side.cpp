#include "poll/down.h"
#include "tableau/u_usrbtn.h"
