#include "info/pathsearch.h"

#include <QDir>
#include <QFileInfo>

QString FindInPath(const QString &name, const QString &pathValue) {
    for (const QString &directory : pathValue.split(':', Qt::SkipEmptyParts)) {
        const QFileInfo candidate(QDir(directory).filePath(name));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString FindFirstInPath(const QStringList &names, const QString &pathValue) {
    for (const QString &name : names) {
        const QString found = FindInPath(name, pathValue);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList BrowserNames() {
    return {"konqueror", "galeon",   "htmlview", "firefox", "mozilla",
            "safari",    "netscape", "opera",    "iexplore"};
}
