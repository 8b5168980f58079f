#pragma once

#include "mainwin/u_main.h"
