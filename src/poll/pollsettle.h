#pragma once

class QTimer;

// What every poll timer does after a step: the pace follows the step's success
// (AfterStep), and a failed step drains late replies (DrainLink) with the timer
// paused, so that no tick runs inside the drain and the next step reads its own
// answer. The main window and the tableau share it.
void SettlePollTimer(QTimer *timer, bool stepSucceeded);
