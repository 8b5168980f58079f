/*
 * Maps a poll tick to a tableau reading by its place in a five-tick period.
 */
#include "tableau/tableaupoll.h"

namespace {
constexpr int HalfCycle = 5;
}

std::optional<PollStep> TableauStep(int tick) {
    // Tick 6 gives 5 % 5 = 0, which is the position. Tick 0 gives -1, which is no step.
    switch ((tick - 1) % HalfCycle) {
    case 0:
        return PollStep::Position;
    case 1:
        return PollStep::Switches;
    case 2:
        return PollStep::Status;
    default:
        return std::nullopt;
    }
}
