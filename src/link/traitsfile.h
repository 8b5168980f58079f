#pragma once

#include "link/controllertype.h"

#include <QString>
#include <QStringList>
#include <optional>

// The file in each type folder that describes the type.
inline const QString TraitsFileName = QStringLiteral("traits.txt");

// "traits.txt": a header line, then one "name;value" line per trait of
// ControllerTraits ("speed-bit;TRUE", "dialect;orvan", "family;tarvex"). Every
// trait must be there once; booleans read as the settings file's do, in any
// letter case or as numbers; blank lines do not count. Nothing when a line is
// unusable, a trait unknown, given twice or missing; why then says which
// ("line 4: speed-bit must be TRUE or FALSE, not \"maybe\"").
std::optional<ControllerTraits> ParseControllerTraits(const QStringList &lines, QString *why);

// The traits file at path; why names the file and the reason it cannot be used.
std::optional<ControllerTraits> ReadControllerTraits(const QString &path, QString *why);
