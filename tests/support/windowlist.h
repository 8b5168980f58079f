#pragma once

#include <QList>

class QDialog;

// A window of the program other than the main one: the name it carries, the
// caption the operator knows it by, and the reach through its holder, which makes
// it under the main window the first time.
struct ProgramWindow {
    const char *objectName;
    const char *caption;
    QDialog *(*reach)();
};

// Every window but the main one.
const QList<ProgramWindow> &ProgramWindows();

// A test row for each of them, named after the window, with its "index" in the list.
void AddProgramWindowRows();
