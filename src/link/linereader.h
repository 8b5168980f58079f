#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <optional>

// Splits a byte stream into CR LF terminated lines. A peer that never ends its
// line cannot grow memory: bytes beyond MaxLineBytes are dropped until the CR LF
// comes. Any byte value, NUL included, is kept as it is.
class LineReader {
public:
    static constexpr qsizetype MaxLineBytes = 4096;

    void feed(QByteArrayView bytes);
    std::optional<QByteArray> takeLine();
    bool hasLine() const { return !lines.empty(); }
    void clear();

private:
    void keep(char c);

    std::deque<QByteArray> lines;
    QByteArray pending;
    bool heldCr = false;
};
