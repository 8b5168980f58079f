#pragma once

// After a failed poll step, late or surplus replies may still be on their way;
// they would be taken for the answers of the next steps. Reads and discards them,
// 50 ms per line and at most 26 lines, so that a flooding peer cannot hold the
// GUI thread; pending GUI events run after each read so that STOP ALL and Escape
// still work. Returns the number of lines discarded.
// The poll timer must be stopped meanwhile (PollPause) so no tick runs inside.
int DrainLink();
