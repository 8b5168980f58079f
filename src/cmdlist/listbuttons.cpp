/*
 * Derives the enabled state of every command-list button from the run inputs, with no state of its
 * own.
 */
#include "cmdlist/listbuttons.h"

ListButtons ComputeListButtons(const ListButtonInputs &in) {
    // Until the run's loop has really ended, nothing else starts or moves.
    const bool idle = !in.running && !in.linkHeld;
    // Index of the end marker, so a lineCount of 1 means an empty list.
    const int last = in.lineCount - 1;
    const bool steppable = in.allIdle && !in.paused;
    ListButtons b;
    b.close = idle;
    // Start resumes a paused run, or starts one when idle away from the end marker.
    b.start = in.paused || (idle && in.currentLine != last);
    b.pause = in.running && !in.onRandomMove && !in.paused;
    b.top = in.selectedLine > 0 && idle && steppable;
    b.next = in.selectedLine < last && (idle || in.onRandomMove) && steppable;
    b.bottom = in.selectedLine < last && idle && steppable;
    b.stop = in.running;
    b.editing = idle;
    b.axis = idle && in.axisCount > 1;
    return b;
}
