#include "fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int FuzzInput::choice(int count) {
    if (at >= bytes.size())
        return 0;
    return static_cast<unsigned char>(bytes[at++]) % count;
}

QByteArray FuzzInput::line() {
    qsizetype end = bytes.indexOf('\n', at);
    if (end < 0)
        end = bytes.size();
    const QByteArray taken = bytes.mid(at, end - at);
    at = qMin(end + 1, bytes.size());
    return taken;
}

QByteArray FuzzInput::rest() {
    const QByteArray taken = bytes.mid(at);
    at = bytes.size();
    return taken;
}

QString WriteScratchFile(const QString &relativePath, const QByteArray &content) {
    static QTemporaryDir scratch;
    Require(scratch.isValid(), "a scratch directory can be made");
    const QString path = scratch.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(content) == content.size(),
            "the scratch file can be written");
    return scratch.path();
}

void Require(bool condition, const char *promise) {
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
