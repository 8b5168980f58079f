/*
 * Decides whether tarvexctl refuses a file before sending it, returning a CtlFailure with an exit
 * code and message, or nothing.
 */
#include "ctl/ctlcheck.h"

#include "ctl/ctlexit.h"
#include "ctl/ctloptions.h"
#include "link/link.h"
#include "transfer/downloadtarget.h"

CtlOutcome RefusedDownload(const DownloadCheck &check, const CtlOptions &options,
                           const QString &path, const QString &verb) {
    // An unanswered identity query refuses even with --force; if the link itself was lost, that is
    // reported instead of the unanswered target.
    if (check.unanswered) {
        if (LinkUnusable())
            return LinkLostFailure();
        return CtlFailure{CtlExit::LinkFailed, UnansweredTargetText(*check.unanswered)};
    }
    if (options.force)
        return std::nullopt;
    const QString forced = QString("; --force %1 it anyway").arg(verb);
    // The first difference that counts refuses, and a serial-only difference counts only with
    // --same-serial. The message reads as path, difference, axis, then, for example, "; --force
    // restores it anyway".
    for (const IdentityDifference &difference : check.differences) {
        if (!difference.serialOnly || options.sameSerial)
            return CtlFailure{CtlExit::Mismatch, QString("%1: %2 (axis %3)%4")
                                                     .arg(path, difference.text)
                                                     .arg(difference.axis)
                                                     .arg(forced)};
    }
    // Only the first line that would move the axis is named.
    if (!check.motionLines.isEmpty())
        return CtlFailure{
            CtlExit::Mismatch,
            QString("%1: '%2' would move the axis%3").arg(path, check.motionLines.first(), forced)};
    return std::nullopt;
}

CtlOutcome RefusedKindOfFile(const QStringList &lines, const QString &path, bool restoring,
                             int axis) {
    // A file is refused only when it carries one identity and not the other, so a file with both
    // identities passes as well as one with neither.
    const bool clone = CloneFileIdentity(lines).type.has_value();
    const bool settings = SettingsFileIdentity(lines).type.has_value();
    if (restoring && settings && !clone)
        return CtlFailure{CtlExit::Usage,
                          QString("%1 is a settings file, not a clone; tarvexctl download %1 "
                                  "--axis %2 sends it")
                              .arg(path)
                              .arg(axis)};
    if (!restoring && clone && !settings)
        return CtlFailure{CtlExit::Usage,
                          QString("%1 is a clone file, not a settings file; tarvexctl restore %1 "
                                  "--axis %2 sends it")
                              .arg(path)
                              .arg(axis)};
    return std::nullopt;
}
