#pragma once

// Which controls of the command-list window the operator may use, from the run
// state, the list position and the selection.
struct ListButtonInputs {
    bool running = false;
    bool paused = false;
    bool allIdle = false;
    bool onRandomMove = false; // the current line waits for the operator (WaitsForOperator)
    int currentLine = 0;
    int selectedLine = 0;
    int lineCount = 1; // the end marker included
    int axisCount = 0;
    // An operation holds the link: a run whose loop has not yet ended (after
    // Stop too), or the window's opening.
    bool linkHeld = false;
};

struct ListButtons {
    bool close = false;
    bool start = false;
    bool pause = false;
    bool top = false; // also Previous
    bool next = false;
    bool bottom = false;
    bool stop = false;
    bool editing = false; // loop count, list editor and open
    bool axis = false;
};

ListButtons ComputeListButtons(const ListButtonInputs &in);
