#pragma once

#include <QString>
#include <optional>

// What the controllers' error numbers mean, as the data folder of a type says
// in "errors.txt": a header line, then one "number;text" line per error. A
// type without the file, or a number it does not list, has no text: the number
// alone is said.

QString ErrorTextsPath(const QString &baseDir, const QString &controllerDir);

// The text of the error number; nothing when the file or its line is missing.
std::optional<QString> ErrorText(const QString &baseDir, const QString &controllerDir, int number);
