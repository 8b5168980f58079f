#pragma once

#include <QString>
#include <optional>

// The program's one reading of a boolean text: "TRUE" or "FALSE" in any letter
// case, or a number (non-zero is true). Surrounding blanks are ignored so that a
// hand-edited file with a trailing space still reads. Anything else, including an
// empty text, gives no value; callers decide what empty means for them.
std::optional<bool> ParseBool(const QString &text);

// The written form of a boolean: "TRUE" or "FALSE".
QString BoolText(bool value);
