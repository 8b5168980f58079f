#pragma once

#include <QString>

// Reads the lines after the header of controller/controller.txt below baseDir
// into Link.ControllerList; false when the file cannot be read.
bool LoadControllerList(const QString &baseDir);
