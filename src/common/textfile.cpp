/*
 * Reads text files as UTF-8 lines and writes them through QSaveFile, and keeps backups. Both
 * readers share splitLines, which drops the empty piece after a final line feed and the carriage
 * return that ends each line.
 */
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QStringList splitLines(const QByteArray &content) {
    QStringList lines = QString::fromUtf8(content).split('\n');
    // So "a\nb\n" gives two lines, not three, and an empty file gives none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}
} // namespace

std::optional<QStringList> ReadTextLines(const QString &path, QString *errorText) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray content = opened ? file.readAll() : QByteArray();
    // A read error after opening also counts as failure, not as a shorter file.
    if (!opened || file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        return std::nullopt;
    }
    return splitLines(content);
}

std::optional<QStringList> ReadLeadingTextLines(const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // When bytes remain, the partial last line is cut back to the last line feed. If the read part
    // has no line feed, nothing is kept.
    if (!file.atEnd())
        content.truncate(content.lastIndexOf('\n') + 1);
    return splitLines(content);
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
    // An empty list gives an empty file rather than a lone line feed.
    const QString text = lines.isEmpty() ? QString() : lines.join('\n') + '\n';
    return WriteTextFile(path, text, errorText);
}

QString BackupName(const QString &path) {
    const QFileInfo info(path);
    // Only the last extension is replaced, so "a.b.ubt" becomes "a.b.bak".
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(stem + ".bak");
}

bool KeepBackup(const QString &path, QString *errorText) {
    const QString backup = BackupName(path);
    // Nothing to keep: a new file, or one that already bears the backup name.
    if (!QFileInfo::exists(path) || backup == path)
        return true;
    QFile old(backup);
    // The old backup is removed first, because QFile::copy does not overwrite an existing file.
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
