/*
 * Assembles CR LF lines from bytes fed in chunks of any size; finished lines queue up and takeLine
 * hands them out oldest first.
 */
#include "link/linereader.h"

void LineReader::feed(QByteArrayView bytes) {
    for (char c : bytes) {
        // heldCr outlives a feed call, so a CR ending one chunk and an LF starting the next still
        // end the line.
        if (heldCr && c == '\n') {
            lines.push_back(pending);
            pending.clear();
            heldCr = false;
            continue;
        }
        // A CR is only a terminator when LF follows; until then it is held back.
        if (heldCr)
            keep('\r');
        heldCr = (c == '\r');
        if (!heldCr)
            keep(c);
    }
}

void LineReader::keep(char c) {
    // Past the limit bytes are dropped, yet the line still ends at its CR LF, cut to 4096 bytes.
    if (pending.size() < MaxLineBytes)
        pending.append(c);
}

std::optional<QByteArray> LineReader::takeLine() {
    if (lines.empty())
        return std::nullopt;
    QByteArray line = std::move(lines.front());
    lines.pop_front();
    return line;
}

void LineReader::clear() {
    lines.clear();
    pending.clear();
    heldCr = false;
}
