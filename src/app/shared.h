#pragma once

#include <QString>

// The working directory when the main window was first shown; every program file
// and data directory is found from it.
extern QString BaseDir;

inline const QString ProgramVersion = QStringLiteral("Version 0.28.00");

// BaseDir + "/" + name
QString BasePath(const QString &name);
