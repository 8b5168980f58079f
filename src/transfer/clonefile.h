#pragma once

#include <QString>
#include <QStringList>

// What the clone download reads from a clone file's header: the version of the
// program that made it (line 2, characters 11 to 14, "0.28" for this release)
// and the scale factor of the axis it was made from.

// 0 for controllers outside the tarvex family and for files of fewer than three
// lines; -1 when those characters are not a number.
double CloneCreatorVersion(const QStringList &lines, const QString &controllerType);

// The "# Scale factor: " value of a tarvex-family clone made by version 0.27 or
// later (the last such line among the first ten); -1 when there is none or it
// is not a number.
double CloneScaleFactor(const QStringList &lines, const QString &controllerType);
