#pragma once

#include <QString>

// Removes every character up to code 32 from both ends: the controllers' replies
// and the command line are trimmed alike.
QString TrimControl(const QString &text);
