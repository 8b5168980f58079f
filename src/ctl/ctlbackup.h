#pragma once

#include "ctl/ctlreport.h"
#include "transfer/cloneheader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

struct CtlContext;

// A clone of an axis as the creation window makes it, read now.
struct LiveClone {
    CloneHeaderFacts facts;
    QStringList body;           // one clone line per template body line
    QStringList templateBody;   // the template lines it was made of, in the same order
    QList<int> failedBodyLines; // indexes into body of the lines marked in error
};
using LiveCloneOutcome = std::variant<LiveClone, CtlFailure>;

// Clears the axis's errors, asks the header and walks the clone template with
// the creation window's pacing (one line per tick of twice the poll interval).
LiveCloneOutcome ReadLiveClone(int axis, CtlContext &context);
