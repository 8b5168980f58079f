/*
 * Implements the input cursor and the scratch-file helpers the harnesses share. FuzzInput walks
 * one byte array with a single offset, so choice, line and rest consume it in the order a harness
 * calls them. WriteScratchFile keeps one temporary directory for the whole process and overwrites
 * files in it. ScratchFileLines reads such a file back through the program's text reader. Require
 * prints the promise and aborts when its condition is false.
 */
#include "fuzzinput.h"

#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int FuzzInput::choice(int count) {
    if (at >= bytes.size())
        return 0;
    // For example, with count 4 the byte 0x07 gives 3; count has to be positive for the modulo.
    return static_cast<unsigned char>(bytes[at++]) % count;
}

QByteArray FuzzInput::line() {
    qsizetype end = bytes.indexOf('\n', at);
    if (end < 0)
        end = bytes.size();
    const QByteArray taken = bytes.mid(at, end - at);
    // When no LF is left, end is the size and qMin keeps at there, so later line and rest calls
    // return empty arrays.
    at = qMin(end + 1, bytes.size());
    return taken;
}

QByteArray FuzzInput::rest() {
    const QByteArray taken = bytes.mid(at);
    at = bytes.size();
    return taken;
}

QString WriteScratchFile(const QString &relativePath, const QByteArray &content) {
    // Being static, the directory is made once and shared by every call in the run, and
    // QTemporaryDir removes it when the process ends.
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

QStringList ScratchFileLines(const QString &relativePath, const QByteArray &content) {
    const auto lines = ReadTextLines(WriteScratchFile(relativePath, content) + '/' + relativePath);
    Require(lines.has_value(), "a readable file is read");
    return *lines;
}

qsizetype TextLineCount(const QByteArray &bytes) {
    // For "a\nb" the count is 1 + 1 = 2, for "a\n" it is 1, and empty bytes give 0.
    return bytes.count('\n') + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

qsizetype FilledLineCount(const QStringList &lines) {
    return std::count_if(lines.begin(), lines.end(),
                         [](const QString &line) { return !line.trimmed().isEmpty(); });
}

void Require(bool condition, const char *promise) {
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
