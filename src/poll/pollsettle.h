#pragma once

class QTimer;

// What every poll timer does after a step: the pace follows the step's success
// (AfterStep), and after a failed step the link proves where the replies stand
// (SettleLettingEventsThrough: late replies are read and discarded) with the
// timer paused and the link held, so that no tick and no other work runs inside
// the wait and the next step reads its own answer. The main window and the
// tableau share it.
void SettlePollTimer(QTimer *timer, bool stepSucceeded);
