/*
 * Converts between a chosen picture path and the form stored in a button definition.
 */
#include "tableau/iconpath.h"

#include <QDir>
#include <QFileInfo>

QString StoredIconPath(const QString &chosen, const QString &baseDir) {
    const QString file = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    const QString base = QDir::cleanPath(QDir(baseDir).absolutePath());
    // The trailing slash stops a sibling such as /opt/app2/x.png from matching the base /opt/app.
    // A file at /opt/app/icons/a.png is stored as icons/a.png.
    const QString lead = base.endsWith('/') ? base : base + '/';
    return file.startsWith(lead) ? file.mid(lead.size()) : file;
}

QString IconLocation(const QString &iconFile, const QString &baseDir) {
    return QDir(baseDir).filePath(iconFile);
}
