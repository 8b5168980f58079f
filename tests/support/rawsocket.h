#pragma once

#include <QtGlobal>

// A plain blocking TCP client socket to a loopback port, without Nagle's delay:
// the yardstick benchmarks hold the program's link against. -1 on failure.
int RawLoopbackConnect(quint16 port);
