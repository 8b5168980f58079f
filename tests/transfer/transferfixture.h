#pragma once

#include "simprocess.h"
#include "uifixture.h"

#include <QStringList>

class QFileDialog;

// A started main window in a fresh working directory with the shipped data,
// connected over TCP to a smcsim of its own.
struct SimWindows {
    MessageRecorder said;
    WindowsFixture windows;
    SimProcess sim;

    explicit SimWindows(const QStringList &simArguments = {}, int lastController = 3);
    // Connects (again) to the simulator; true when axes answered.
    bool connect(int lastController = 3);
    // Copies data/<folder> (clonecfg, export) into the working directory.
    void installDataFolder(const QString &folder) const;
};

// Sends one line, as the command line would, and returns the trimmed reply.
QString Ask(const QString &line);
// Sends one line without awaiting a reply.
void Tell(const QString &line);

// Types the file name into the open file dialog and confirms it.
void ChooseFile(QFileDialog *dialog, const QString &name);
// Waits (bounded) until the condition holds, letting the program run meanwhile.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 60000);
