#pragma once

#include "common/texttrim.h"

#include <QString>

// Puts a typed command line into the form the controllers expect: commas become
// points, a space goes before the first letter when something other than a
// space touches it ("1nm" -> "1 nm"), and double spaces are halved.
QString NormaliseCommandLine(const QString &line);

// Replaces each pair of spaces by one in a single left-to-right pass, so four
// spaces become two.
QString HalveDoubleSpaces(const QString &text);

// The history line for a command line left unsent because its last word is not
// in the command table and direct mode is off.
QString NotInCommandTableLine(const QString &line);
