#pragma once

#include <QString>

inline const QString ListExtension = QStringLiteral(".sc2");

// The name the save dialog proposes: the file's own name up to its first ".",
// so a dot in a folder name does not cut it ("test" for /home/u/a.b/test.sc2).
QString ProposedListName(const QString &currentFile);

// The chosen name with ".sc2" appended unless it already ends so, in any case.
QString WithListExtension(const QString &chosen);
