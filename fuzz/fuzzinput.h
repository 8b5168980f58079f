#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// Cuts the fuzzer's bytes into what a parser is given: a few choices, text lines
// and files. Every harness reads its input through this so the seed files stay
// readable: choices first, one byte each, then text.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size)
        : bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                        static_cast<qsizetype>(size))) {}

    // One byte as a number in 0..count-1; 0 once the input is used up.
    int choice(int count);
    // The bytes up to the next LF (not included); the rest stays for later takes.
    QByteArray line();
    // Whatever has not been taken yet.
    QByteArray rest();

private:
    QByteArray bytes;
    qsizetype at = 0;
};

// Replaces the file at relativePath below one scratch directory that lives for
// the whole run and returns the directory. Parsers that read files are fuzzed
// through real files, as the program gives them.
QString WriteScratchFile(const QString &relativePath, const QByteArray &content);

// The lines of a scratch file with that content, read as the program reads text
// files (LF or CR LF).
QStringList ScratchFileLines(const QString &relativePath, const QByteArray &content);

// How many lines a text file of these bytes has: the pieces between LFs, where
// an empty last piece is no line.
qsizetype TextLineCount(const QByteArray &bytes);

// The lines that hold more than blanks.
qsizetype FilledLineCount(const QStringList &lines);

// Stops the run with a message when a parser breaks a promise of its header, so
// that the fuzzer keeps the input that did it.
void Require(bool condition, const char *promise);
