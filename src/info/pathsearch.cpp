/*
 * Finds executables by searching a PATH value directory by directory, and the first match wins.
 */
#include "info/pathsearch.h"

#include <QDir>
#include <QFileInfo>

QString FindInPath(const QString &name, const QString &pathValue) {
    for (const QString &directory : pathValue.split(':', Qt::SkipEmptyParts)) {
        const QFileInfo candidate(QDir(directory).filePath(name));
        // isFile keeps out a directory of that name, even one that has the execute bit set.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString FindDefaultBrowser(const QString &pathValue) {
    const char *const browsers[] = {"konqueror", "galeon",   "htmlview", "firefox", "mozilla",
                                    "safari",    "netscape", "opera",    "iexplore"};
    for (const char *name : browsers) {
        const QString found = FindInPath(name, pathValue);
        if (!found.isEmpty())
            return found;
    }
    return {};
}
