#pragma once

#include <QString>

// How a chosen picture is recorded in a button definition: relative to the
// program's directory when it lies inside it, so that a tableau moves with the
// program; as an absolute path otherwise, so that it is found again.
QString StoredIconPath(const QString &chosen, const QString &baseDir);

// The file a recorded picture path names: relative paths are taken from baseDir.
QString IconLocation(const QString &iconFile, const QString &baseDir);
