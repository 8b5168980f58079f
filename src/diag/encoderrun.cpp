#include "diag/encoderrun.h"

#include "common/eventwait.h"
#include "link/exchange.h"
#include "units/numbertext.h"

#include <cmath>

namespace {
constexpr int SettleMs = 10;
constexpr int PeriodsPerRun = 5;
// The move takes this many seconds, longer than the 550 samples need.
constexpr double RunSeconds = 25;
} // namespace

Answer EncoderRun::ask(const QString &command) const {
    return Query(QString(), command, runAxis);
}

void EncoderRun::tell(const QString &params, const QString &command) const {
    Send(params, command, runAxis);
}

// A velocity that is not a number is not kept: restoring it would send the
// controller whatever it answered, and moving without one would leave the axis
// creeping at the diagnostic velocity for good.
EncoderStart EncoderRun::begin(int axis, PlotView view) {
    runAxis = axis;
    t = 0;
    missed = 0;
    missedInARow = 0;
    range = EncoderExtremes{};
    first = true;
    running = true;

    const Answer velocity = ask("gnv");
    savedVelocity =
        velocity && ReplyNumber(velocity.text().trimmed()) ? velocity.text().trimmed() : QString();
    if (velocity.kind() == AnswerKind::LinkLost)
        return {StartOutcome::LinkLost, "gnv"};
    WaitProcessingEvents(SettleMs);
    if (!running)
        return {StartOutcome::Ended, {}};
    if (!velocity)
        return {StartOutcome::Unanswered, "gnv"};
    if (savedVelocity.isEmpty())
        return {StartOutcome::Unreadable, "gnv"};

    const Answer periodReply = ask("getclperiod");
    if (periodReply.kind() == AnswerKind::LinkLost)
        return {StartOutcome::LinkLost, "getclperiod"};
    WaitProcessingEvents(SettleMs);
    if (!running)
        return {StartOutcome::Ended, {}};
    if (!periodReply)
        return {StartOutcome::Unanswered, "getclperiod"};
    const auto period = ReplyNumber(periodReply.text().trimmed());
    if (!period)
        return {StartOutcome::Unreadable, "getclperiod"};

    if (view != PlotView::Xy)
        drawing.drawZeroLine();
    const double distance = PeriodsPerRun * std::abs(*period);
    tell(ControllerNumberText(distance / RunSeconds), "snv");
    WaitProcessingEvents(SettleMs);
    if (!running)
        return {StartOutcome::Ended, {}};
    tell(ControllerNumberText(distance), "nr");
    return {StartOutcome::Started, {}};
}

// A gap in the answers breaks the curves: the next sample starts them anew
// rather than joining samples that are not neighbours.
SampleOutcome EncoderRun::takeSample(PlotView view) {
    const Answer answer = ask("a");
    if (answer.kind() == AnswerKind::LinkLost)
        return SampleOutcome::LinkLost;
    ++t;
    if (answer) {
        const EncoderSample sample = ParseEncoderSample(answer.text());
        range.add(sample);
        drawing.addSample(view, t - 1, sample, first);
        first = false;
        missedInARow = 0;
    } else {
        ++missed;
        first = true;
        if (++missedInARow >= SilentAfterMissed)
            return SampleOutcome::Silent;
    }
    if (t >= SampleCount)
        return SampleOutcome::Complete;
    return answer ? SampleOutcome::Taken : SampleOutcome::Missed;
}

void EncoderRun::end() {
    running = false;
    SendStopCharacter();
    WaitProcessingEvents(SettleMs);
    restoreVelocity();
    WaitProcessingEvents(SettleMs);
}

void EncoderRun::restoreVelocity() {
    if (!savedVelocity.isEmpty())
        tell(savedVelocity, "snv");
}
