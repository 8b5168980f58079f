#include "common/up.h"
#include "mainwin/pollhook.h"
