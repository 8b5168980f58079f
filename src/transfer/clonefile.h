#pragma once

#include "link/controllertype.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the clone download reads from a clone file's header: the version of the
// program that made it (line 2, characters 11 to 14, "0.28" for this release)
// and the scale factor of the axis it was made from.

// 0 for types whose clones carry no version line and for files of fewer than
// three lines; -1 when those characters are not a number.
double CloneCreatorVersion(const QStringList &lines, const ControllerTraits &type);

// The "# Scale factor: " value of a clone with a version line made by version
// 0.27 or later (the last such line among the first ten); -1 when there is none
// or it is not a number.
double CloneScaleFactor(const QStringList &lines, const ControllerTraits &type);

// The value of the header line that begins with prefix (SerialLinePrefix,
// TypeLinePrefix), without its padding and closing " #"; the last such line of
// the header, since a comment line before it may begin the same way. Nothing
// when the header has none.
std::optional<QString> CloneHeaderValue(const QStringList &lines, const QString &prefix);
