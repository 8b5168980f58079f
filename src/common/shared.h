#pragma once

#include <QString>

// The working directory when the main window was first shown; every program file
// and data directory is found from it.
extern QString BaseDir;

inline const QString ProgramVersion = QStringLiteral("Version 0.28.00");

// BaseDir + "/" + name
QString BasePath(const QString &name);

// "Show Hints" of the main window's "Program" menu; while it is off no window
// shows tooltips.
extern bool ShowHintsOn;
// Installs, once, the filter that holds tooltips back while ShowHintsOn is false.
void InstallHintGate();
