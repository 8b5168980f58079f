#pragma once

#include <QChar>

// What one tick of the status poll reads from the current axis.
enum class PollStep { Position, Status, Switches };

struct PollTick {
    int tick; // 1..10
    PollStep step;
    int spinner; // 1..4
    QChar spinnerChar;
};

// Ten ticks read the position five times, the status word three times and the
// switches twice: the position is what the operator watches while the axis moves.
class PollCycle {
public:
    PollTick next();
    int tick() const { return tickCount; }       // 0 before the first tick
    int spinner() const { return spinnerCount; } // 0 before the first tick

private:
    int tickCount = 0;
    int spinnerCount = 0;
};

// Timer1 runs at this interval until the first step of the program run succeeds.
constexpr int DesignPollIntervalMs = 500;
// A failing link is asked ten times less often, so that a lost or garbled
// connection neither floods the log nor keeps the GUI thread busy.
constexpr int FailedPollSlowdown = 10;

struct AfterPollStep {
    int intervalMs;
    bool drainLink; // pause Timer1 and let late replies go (SettlePollTimer) before it ticks again
};

// From Link.PollInterval and Link.LinkOpen: a closed link has nothing to drain.
AfterPollStep AfterStep(bool succeeded);
