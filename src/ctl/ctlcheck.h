#pragma once

#include "ctl/ctlsetup.h"

#include <QString>

struct CtlOptions;
struct DownloadCheck;

// Why tarvexctl does not send a file to its axis, or nothing when it may: an
// axis that does not answer who it is, another controller type, with
// --same-serial another serial number, or lines that would move the axis.
// --force sends it all the same, but never to an axis that does not answer.
// verb names what --force does: "restores", "downloads".
CtlOutcome RefusedDownload(const DownloadCheck &check, const CtlOptions &options,
                           const QString &path, const QString &verb);
