/*
 * Derives jog speeds and builds jog start commands. ComputeJogSpeed gives the speed label and the
 * controller texts, and JogLimitsOf reads the travel limits. JogStartFor picks a "speed" command
 * or, in the orvan dialect, a "pm" move towards the limit in the jog direction.
 */
#include "diag/jogspeed.h"

#include "units/numbertext.h"

#include <algorithm>
#include <cmath>

JogSpeed ComputeJogSpeed(const JogSpeedInput &in, const QLocale &locale) {
    // A step index of 0 or less, a velocity of 0 or less, or fewer than one step crawls at
    // CrawlSpeed and greys the label.
    const bool crawl = in.stepIndex <= 0 || in.maxVelocity <= 0 || in.steps < 1;
    const double magnitude =
        crawl ? CrawlSpeed : in.maxVelocity * std::min(in.stepIndex, in.steps) / in.steps;
    const double signedSpeed = in.direction < 0 ? -magnitude : magnitude;
    JogSpeed speed;
    speed.grey = crawl;
    speed.label =
        "Speed = " + ShownNumber(magnitude * in.scaleFactor, 6, locale) + in.unitName + "/s";
    // Orvan sends only the magnitude, since the direction comes from the target limit chosen in
    // JogStartFor; its acceleration is ten times the speed.
    if (in.orvan) {
        speed.speedText = ControllerNumberText(magnitude);
        speed.accelerationText = ControllerNumberText(magnitude * 10);
    } else {
        speed.speedText = ControllerNumberText(signedSpeed);
    }
    return speed;
}

int StepUp(int index, int steps) {
    return index < steps ? index + 1 : index;
}

int StepDown(int index) {
    return index > 0 ? index - 1 : index;
}

JogLimits JogLimitsOf(const QString &reply) {
    const QString text = reply.trimmed();
    const qsizetype space = text.indexOf(' ');
    // A reply without a blank leaves both limits unknown.
    if (space < 0)
        return {};
    auto limit = [](const QString &part) -> std::optional<QString> {
        // Each part is rewritten as controller number text; a part that is not a number stays
        // unknown.
        if (const auto value = ReplyNumber(part))
            return ControllerNumberText(*value);
        return std::nullopt;
    };
    return {limit(text.left(space)), limit(text.mid(space + 1))};
}

const std::optional<QString> &JogTargetLimit(const JogLimits &limits, int direction) {
    return direction < 0 ? limits.lower : limits.upper;
}

QString UnknownLimitsNote(const JogLimits &limits, bool orvan) {
    if (!orvan || (limits.lower && limits.upper))
        return {};
    if (!limits.lower && !limits.upper)
        return "Travel limits unknown: no jog";
    return limits.lower ? "Upper travel limit unknown: no positive jog"
                        : "Lower travel limit unknown: no negative jog";
}

std::optional<JogStart> JogStartFor(const JogSpeed &speed, const JogLimits &limits, int direction,
                                    bool orvan) {
    // Outside the orvan dialect the limits play no part, so a start is always returned.
    if (!orvan)
        return JogStart{speed.speedText, "speed"};
    const std::optional<QString> &target = JogTargetLimit(limits, direction);
    if (!target)
        return std::nullopt;
    // The parameters are the target, the speed and the acceleration twice.
    return JogStart{*target + ' ' + speed.speedText + ' ' + speed.accelerationText + ' ' +
                        speed.accelerationText,
                    "pm"};
}
