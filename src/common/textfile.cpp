#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<QStringList> ReadTextLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(content).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool WriteTextLines(const QString &path, const QStringList &lines, QString *errorText) {
    QByteArray content;
    for (const QString &line : lines)
        content += line.toUtf8() + '\n';
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}

QString BackupPath(const QString &path) {
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + ".bak");
}

bool WriteTextLinesKeepingBackup(const QString &path, const QStringList &lines,
                                 QString *errorText) {
    const QString backup = BackupPath(path);
    if (QFileInfo::exists(path) && backup != path) {
        QFile::remove(backup);
        QFile previous(path);
        if (!previous.copy(backup)) {
            if (errorText)
                *errorText = previous.errorString();
            return false;
        }
    }
    return WriteTextLines(path, lines, errorText);
}
