#pragma once

#include <QString>

// The full path of the first executable file of that name in the directories
// of a PATH value (split at ":", searched in order). Empty entries, which a
// shell would read as the current directory, are skipped; empty when none holds it.
QString FindInPath(const QString &name, const QString &pathValue);

// The first of the known browsers on the PATH. The names are tried in a fixed
// order, each through all directories before the next name; empty when none
// is found.
QString FindDefaultBrowser(const QString &pathValue);
