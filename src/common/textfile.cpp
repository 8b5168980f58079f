#include "common/textfile.h"

#include <QFile>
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
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    for (qsizetype i = 0; written && i < lines.size(); ++i)
        written = file.write(lines[i].toUtf8() + '\n') >= 0;
    written = written && file.commit();
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}
