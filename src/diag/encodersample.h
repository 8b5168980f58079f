#pragma once

#include <QString>

// One reading of the two encoder tracks, as the controller answers "a".
struct EncoderSample {
    int sine = 0;
    int cosine = 0;
};

// "sine cosine": the text before the first blank is the sine, the rest the
// cosine. A part that is not a whole number reads as 0, so a missing or
// garbled reply plots at the centre instead of stopping the run.
EncoderSample ParseEncoderSample(const QString &reply);

// The lowest and highest value a track reached during a run. The start values
// lie outside what any encoder answers, so the first sample replaces both.
struct SignalRange {
    int low = 65535;
    int high = -65535;
    void add(int value);
};

struct EncoderExtremes {
    SignalRange sine;
    SignalRange cosine;
    void add(const EncoderSample &sample);
};
