#pragma once

#include "poll/axiserror.h"
#include "poll/statelamp.h"
#include "units/positiontext.h"

#include <QLocale>
#include <QString>
#include <Qt>
#include <optional>

// The three readings of the status poll for the axis of the selector. Each does
// its exchange and says what the panel shows; `ok` is the step's success.

// "np": the position label's text ("###########" when the reply is not trusted).
PositionReading PollPosition(int axis, const QLocale &locale = QLocale());

struct StatusReading {
    bool ok = false;
    Qt::GlobalColor move = Lamp::Grey;             // always applied
    Qt::GlobalColor closedLoopWindow = Lamp::Grey; // always applied
    // The rest only when ok; then MainStatus already follows the status word and
    // RefreshControls must run so that the motion buttons follow it too.
    bool safetyVisible = false;
    Qt::GlobalColor safety = Lamp::Yellow;
    std::optional<AxisErrorView> error; // the word reported an axis error
};

// "nst", and DecodeAxisError when the word reports an error. errorLineText is
// what the error line shows now (see DecodeAxisError).
StatusReading PollStatus(int axis, const QString &errorLineText);

struct SwitchReading {
    bool ok = false;
    Qt::GlobalColor e1 = Lamp::Grey;
    Qt::GlobalColor e2 = Lamp::Grey;
    bool reloadSpeedLimits = false; // the speed-mode window must read the axis limits again
};

// "0 0" to "1 1": one character per switch, the middle one is not looked at.
SwitchReading SwitchesFromReply(const QString &reply);
// "getswst"
SwitchReading PollSwitches(int axis);
