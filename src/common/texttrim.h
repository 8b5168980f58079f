#pragma once

#include <QString>

// Removes every character up to code 32 from both ends: the controllers' replies
// and the command line are trimmed alike.
QString TrimControl(const QString &text);

// Control characters other than tab (codes below 32, and DEL) become blanks. Text
// read from a file may go to the wire as it stands, where a stray CR or NUL would
// send other bytes, or a second line, than the text shows.
QString BlankControls(QString text);
