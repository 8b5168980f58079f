#pragma once

#include "ctl/ctlsetup.h"

#include <QString>
#include <QStringList>

struct CtlOptions;
struct DownloadCheck;

// Why tarvexctl does not send a file to its axis, or nothing when it may: an
// axis that does not answer who it is, another controller type, with
// --same-serial another serial number, or lines that would move the axis.
// --force sends it all the same, but never to an axis that does not answer.
// verb names what --force does: "restores", "downloads".
CtlOutcome RefusedDownload(const DownloadCheck &check, const CtlOptions &options,
                           const QString &path, const QString &verb);

// A settings file given to restore, or a clone file to download: refused with
// the command that takes it. Nothing when the file is of the command's kind,
// or says of neither.
CtlOutcome RefusedKindOfFile(const QStringList &lines, const QString &path, bool restoring,
                             int axis);
