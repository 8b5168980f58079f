#pragma once

#include "poll/pollcycle.h"

#include <optional>

// The tableau reads position, switches and the motion state of all axes once in
// each half of its ten-tick cycle and rests on the other ticks: ticks 1 and 6
// the position, 2 and 7 the switches, 3 and 8 the status; nothing on 4, 5, 9, 10.
std::optional<PollStep> TableauStep(int tick);
