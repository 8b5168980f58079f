#include "diag/encoderrun.h"

#include "common/eventwait.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "units/numbertext.h"

#include <cmath>

namespace {
constexpr int SettleMs = 10;
constexpr int PeriodsPerRun = 5;
// The move takes this many seconds, longer than the 550 samples need.
constexpr double RunSeconds = 25;

QString ask(const QString &command) {
    QString reply;
    Exchange(QString(), command, Link.CurrentAxis, reply, 1);
    return reply.trimmed();
}

void tell(const QString &params, const QString &command) {
    QString reply;
    Exchange(params, command, Link.CurrentAxis, reply, 0);
}
} // namespace

// A velocity that is not a number is not kept: restoring it would send the
// controller whatever it answered, and moving without one would leave the axis
// creeping at the diagnostic velocity for good.
bool EncoderRun::begin(PlotView view) {
    t = 0;
    range = EncoderExtremes{};
    first = true;
    running = true;

    const QString velocity = ask("gnv");
    savedVelocity = ReplyNumber(velocity) ? velocity : QString();
    WaitProcessingEvents(SettleMs);
    if (!running || savedVelocity.isEmpty())
        return false;

    const auto period = ReplyNumber(ask("getclperiod"));
    WaitProcessingEvents(SettleMs);
    if (!running || !period)
        return false;

    if (view != PlotView::Xy)
        drawing.drawZeroLine();
    const double distance = PeriodsPerRun * std::abs(*period);
    tell(ControllerNumberText(distance / RunSeconds), "snv");
    WaitProcessingEvents(SettleMs);
    if (!running)
        return false;
    tell(ControllerNumberText(distance), "nr");
    return true;
}

bool EncoderRun::takeSample(PlotView view) {
    const EncoderSample sample = ParseEncoderSample(ask("a"));
    range.add(sample);
    drawing.addSample(view, t, sample, first);
    first = false;
    ++t;
    return t >= SampleCount;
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
