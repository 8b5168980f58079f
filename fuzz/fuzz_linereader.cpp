// Bytes from a controller as the transport hands them over, in pieces of any size.
// Input: the bytes; their own values also choose where the pieces end.

#include "fuzzinput.h"
#include "link/linereader.h"

#include <QList>

namespace {
QList<QByteArray> drain(LineReader &reader) {
    QList<QByteArray> lines;
    while (auto line = reader.takeLine())
        lines << *line;
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    LineReader whole;
    whole.feed(bytes);
    const QList<QByteArray> lines = drain(whole);
    for (const QByteArray &line : lines) {
        Require(line.size() <= LineReader::MaxLineBytes, "a line is bounded");
        Require(!line.contains("\r\n"), "a line holds no terminator");
    }

    LineReader pieces;
    QList<QByteArray> piecewise;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length =
            qMin<qsizetype>(1 + static_cast<unsigned char>(bytes[at]) % 7, bytes.size() - at);
        pieces.feed(bytes.sliced(at, length));
        piecewise << drain(pieces);
        at += length;
    }
    Require(piecewise == lines, "where the pieces end does not change the lines");
    return 0;
}
