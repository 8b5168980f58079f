#include "diag/encodersample.h"

#include <algorithm>

namespace {
int wholeNumberOrZero(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

// Blanks around the reply are dropped first: a leading blank would otherwise
// count as the separator and shift both values.
EncoderSample ParseEncoderSample(const QString &reply) {
    const QString text = reply.trimmed();
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        return {wholeNumberOrZero(text), 0};
    return {wholeNumberOrZero(text.left(blank)), wholeNumberOrZero(text.mid(blank + 1))};
}

void SignalRange::add(int value) {
    low = std::min(low, value);
    high = std::max(high, value);
}

void EncoderExtremes::add(const EncoderSample &sample) {
    sine.add(sample.sine);
    cosine.add(sample.cosine);
}
