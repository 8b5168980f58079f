#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<QStringList> ReadTextLines(const QString &path, QString *errorText) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray content = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(content).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool WriteTextFile(const QString &path, const QString &text, QString *errorText) {
    const QByteArray content = text.toUtf8();
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}

bool WriteTextLines(const QString &path, const QStringList &lines, QString *errorText) {
    const QString text = lines.isEmpty() ? QString() : lines.join('\n') + '\n';
    return WriteTextFile(path, text, errorText);
}

QString BackupName(const QString &path) {
    const QFileInfo info(path);
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(stem + ".bak");
}

bool KeepBackup(const QString &path, QString *errorText) {
    const QString backup = BackupName(path);
    // Nothing to keep: a new file, or one that already bears the backup name.
    if (!QFileInfo::exists(path) || backup == path)
        return true;
    QFile old(backup);
    if (old.exists() && !old.remove()) {
        if (errorText)
            *errorText = old.errorString();
        return false;
    }
    QFile current(path);
    if (current.copy(backup))
        return true;
    if (errorText)
        *errorText = current.errorString();
    return false;
}
