/*
 * Performs the three poll exchanges for one axis and turns each reply into lamp colours and flags.
 * An unanswered query becomes empty text, which each parser treats as untrusted. The status step
 * also updates MainStatus and calls DecodeAxisError when the word flags an error.
 */
#include "poll/pollsteps.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "poll/mainstatus.h"
#include "poll/statelamp.h"
#include "poll/statusword.h"

namespace {
// Every step reads an unanswered question as a reply it cannot trust: the
// position shows "###########", the lamps go grey.
QString askText(const QString &command, int axis) {
    const Answer answer = Query(QString(), command, axis);
    return answer ? answer.text() : QString();
}

std::optional<Qt::GlobalColor> switchLamp(QChar c) {
    if (c == '0')
        return Lamp::Lime;
    if (c == '1')
        return Lamp::Red;
    return std::nullopt;
}
} // namespace

// The untrimmed reply decides: a short one is a cut-off line.
PositionReading PollPosition(int axis, const QLocale &locale) {
    return ReadPosition(askText("np", axis), axis, locale);
}

StatusReading PollStatus(int axis, const QString &errorLineText) {
    StatusReading reading;
    const auto word = StatusWordOf(askText("nst", axis));
    if (!word) {
        // Without a valid word nothing else changes: MainStatus keeps its last values and ok stays
        // false.
        reading.move = reading.closedLoopWindow = Lamp::Grey;
        return reading;
    }
    ApplyStatusWord(*word, Link.Controller.traits.speedBit, MainStatus);
    const StatusWordView view = ViewOfStatusWord(*word);
    reading.ok = true;
    reading.move = view.move;
    reading.closedLoopWindow = view.closedLoopWindow;
    reading.safetyVisible = view.safetyVisible;
    reading.safety = view.safety;
    if (view.axisError)
        reading.error = DecodeAxisError(axis, errorLineText);
    return reading;
}

SwitchReading SwitchesFromReply(const QString &reply) {
    const QString text = reply.trimmed();
    // Only a three-character trimmed reply is read: "0 1" gives a lime E1 and a red E2, while "01"
    // or any other character makes both grey.
    const auto e1 = text.size() == 3 ? switchLamp(text[0]) : std::nullopt;
    const auto e2 = text.size() == 3 ? switchLamp(text[2]) : std::nullopt;
    if (!e1 || !e2)
        return {false, Lamp::Grey, Lamp::Grey, false};
    return {true, *e1, *e2, false};
}

SwitchReading PollSwitches(int axis) {
    SwitchReading reading = SwitchesFromReply(askText("getswst", axis));
    // A reload is requested only after a successful switch read, with the speed flag set, on the
    // orvan dialect.
    reading.reloadSpeedLimits =
        reading.ok && MainStatus.SpeedFlag && Link.Controller.traits.speaksOrvan();
    return reading;
}
