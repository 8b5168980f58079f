/*
 * Reads the low byte of a numeric status reply and tests its motion bit. SurveyAxesIdle walks axes
 * 1..MaxAxis and skips absent ones. For each axis it asks, it records whether the reply was
 * readable and whether the axis is idle, and it leaves the loop as soon as allIdle turns false.
 */
#include "poll/allidle.h"

#include "link/exchange.h"
#include "link/linkstate.h"

#include <optional>

namespace {
constexpr unsigned MotionBit = 1;

std::optional<unsigned> statusByte(const QString &reply) {
    bool ok = false;
    const unsigned word = reply.trimmed().toUInt(&ok);
    // Only bits 0..7 count: a reply of 257 gives status 1, which is busy.
    return ok ? std::optional<unsigned>(word & 0xFF) : std::nullopt;
}
} // namespace

bool StatusReplyBusy(const QString &reply) {
    const auto status = statusByte(reply);
    return !status || (*status & MotionBit) != 0;
}

IdleSurvey SurveyAxesIdle(const std::function<void()> &beforeAxis,
                          const std::function<void()> &afterAsked) {
    IdleSurvey survey;
    for (int axis = 1; axis <= MaxAxis && survey.allIdle; ++axis) {
        if (beforeAxis)
            beforeAxis();
        if (!Link.AxisPresent[axis])
            continue;
        // An unanswered axis has no status word: it counts as busy.
        const Answer answer = Query(QString(), "nst", axis);
        survey.anyAsked = true;
        survey.lastReadable = answer && statusByte(answer.text()).has_value();
        survey.anyAnswer = survey.anyAnswer || survey.lastReadable;
        survey.allIdle = survey.lastReadable && !StatusReplyBusy(answer.text());
        if (afterAsked)
            afterAsked();
    }
    return survey;
}
