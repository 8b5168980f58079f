#pragma once

#include "diag/encoderplot.h"
#include "diag/encodersample.h"

#include <QString>

class Answer;

// How the start of a run went.
enum class StartOutcome {
    Started,
    Ended,      // Stop, Escape or Close came during the start's waits
    Unreadable, // a reply was not a number: nothing moves
    Unanswered, // a question got no answer: nothing moves
    LinkLost,   // the connection went away: nothing more is sent
};
struct EncoderStart {
    StartOutcome outcome;
    QString command; // the question that was unreadable or unanswered
};

// What one tick of a run gave.
enum class SampleOutcome {
    Taken,
    Missed,   // no answer: the sample is left out of the plot and the results
    Complete, // the last tick is done
    Silent,   // the controller stopped answering: the run must end
    LinkLost, // the connection went away: the run ends at once
};

// One encoder diagnostic on an axis: the axis creeps over five signal
// periods (at a fifth of a period per second, taking 25 s) while the caller
// takes one sample per tick, and the axis gets its velocity back at the end.
// A missing answer is never a sample: it is counted and left out.
class EncoderRun {
public:
    static constexpr int SampleCount = 550;
    static constexpr int SampleIntervalMs = 25;
    // This many unanswered samples in a row (about two seconds) mean the
    // controller has stopped answering.
    static constexpr int SilentAfterMissed = 8;

    // Reads the axis's velocity and signal period and starts the move; the run
    // stays on that axis to its end. The short waits between the commands let
    // Stop, Escape and Close act.
    EncoderStart begin(int axis, PlotView view);
    // Takes and draws one sample.
    SampleOutcome takeSample(PlotView view);
    // Stops all motion and restores the velocity read at the start.
    void end();
    // The link is gone: the run ends without another word on it.
    void abandon() { running = false; }

    int samplesTaken() const { return t; }
    int samplesMissed() const { return missed; }
    const EncoderExtremes &extremes() const { return range; }
    EncoderPlot &plot() { return drawing; }

private:
    void restoreVelocity();

    Answer ask(const QString &command) const;
    void tell(const QString &params, const QString &command) const;

    int runAxis = 0;
    EncoderPlot drawing;
    EncoderExtremes range;
    int t = 0;
    int missed = 0;
    int missedInARow = 0;
    bool first = true;
    // Cleared by end(); begin() looks at it after each of its waits.
    bool running = false;
    // The velocity before the latest run; empty until a run has read one.
    QString savedVelocity;
};
