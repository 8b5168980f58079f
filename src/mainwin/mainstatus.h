#pragma once

// Main-window status that dialogs read: set by the status poll.
struct TMainStatus {
    bool Moving = false;    // motion bit of the last valid status word of the current axis
    bool SpeedFlag = false; // speed bit (for "orvan" a copy of Moving)
    bool PollingEnabled = true;
};

extern TMainStatus MainStatus;
