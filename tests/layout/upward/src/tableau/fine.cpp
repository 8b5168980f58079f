#include "common/up.h"
