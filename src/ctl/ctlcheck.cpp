#include "ctl/ctlcheck.h"

#include "ctl/ctlexit.h"
#include "ctl/ctloptions.h"
#include "link/link.h"
#include "transfer/downloadtarget.h"

CtlOutcome RefusedDownload(const DownloadCheck &check, const CtlOptions &options,
                           const QString &path, const QString &verb) {
    if (check.unanswered) {
        if (LinkUnusable())
            return LinkLostFailure();
        return CtlFailure{CtlExit::LinkFailed, UnansweredTargetText(*check.unanswered)};
    }
    if (options.force)
        return std::nullopt;
    const QString forced = QString("; --force %1 it anyway").arg(verb);
    for (const IdentityDifference &difference : check.differences) {
        if (!difference.serialOnly || options.sameSerial)
            return CtlFailure{CtlExit::Mismatch, QString("%1: %2 (axis %3)%4")
                                                     .arg(path, difference.text)
                                                     .arg(difference.axis)
                                                     .arg(forced)};
    }
    if (!check.motionLines.isEmpty())
        return CtlFailure{
            CtlExit::Mismatch,
            QString("%1: '%2' would move the axis%3").arg(path, check.motionLines.first(), forced)};
    return std::nullopt;
}
