#pragma once

#include "diag/encoderplot.h"
#include "diag/encodersample.h"

#include <QString>

// One encoder diagnostic on the current axis: the axis creeps over five signal
// periods (at a fifth of a period per second, taking 25 s) while the caller
// takes one sample per tick, and the axis gets its velocity back at the end.
class EncoderRun {
public:
    static constexpr int SampleCount = 550;
    static constexpr int SampleIntervalMs = 25;

    // Reads the velocity and the signal period and starts the move. False when
    // nothing moves: a reply was not a number, or the run was ended meanwhile
    // (the short waits between the commands let Stop, Escape and Close act).
    bool begin(PlotView view);
    // Takes and draws one sample; true once the last one is in.
    bool takeSample(PlotView view);
    // Stops all motion and restores the velocity read at the start.
    void end();

    // end() was called since the last begin().
    bool ended() const { return !running; }
    int samplesTaken() const { return t; }
    const EncoderExtremes &extremes() const { return range; }
    EncoderPlot &plot() { return drawing; }

private:
    void restoreVelocity();

    EncoderPlot drawing;
    EncoderExtremes range;
    int t = 0;
    bool first = true;
    // Cleared by end(); begin() looks at it after each of its waits.
    bool running = false;
    // The velocity before the latest run; empty until a run has read one.
    QString savedVelocity;
};
