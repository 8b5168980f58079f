#pragma once

// Waits the given time while the GUI goes on handling events (Stop buttons,
// Escape, repaints), without spinning the processor.
void WaitProcessingEvents(int milliseconds);
