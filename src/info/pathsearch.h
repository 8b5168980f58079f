#pragma once

#include <QString>
#include <QStringList>

// The full path of the first executable file of that name in the directories
// of a PATH value (split at ":", searched in order). Empty entries, which a
// shell would read as the current directory, are skipped; empty when none holds it.
QString FindInPath(const QString &name, const QString &pathValue);

// The first of the names found, trying every directory for one name before
// the next name; empty when none is found.
QString FindFirstInPath(const QStringList &names, const QString &pathValue);

// The browsers tried for the homepage, in the order they are tried.
QStringList BrowserNames();
