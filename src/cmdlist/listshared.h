#pragma once

#include <QString>

// What the command-list window and its dialogs hand each other; lives for the
// whole run of the program.
struct TListShared {
    // The list file last opened or saved; shown in the window caption.
    QString FileName;
    // No list was opened or edited yet since the program started.
    bool NeverLoaded = true;
    // The list holds edits (of the list or the line editor) that no file has.
    bool UnsavedEdits = false;
    // Whole seconds the delay dialog still has to wait.
    int DelayCounter = 0;
    // How the delay or pause dialog closed: true when the list is to stop.
    bool DialogStop = false;
    // The line the line editor shows and, after OK, returns.
    QString LineEditBuffer;
};

extern TListShared ListShared;

// Back to the values at program start; tests begin from here.
void ResetListShared();
