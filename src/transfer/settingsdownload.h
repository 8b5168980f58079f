#pragma once

#include "transfer/transferend.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A settings file (an export) replayed to one axis. Only its command lines are
// sent: those that begin with a digit, "+", "-", "." or a double quote and hold
// no "#" anywhere ("###" marks a value the controller did not report).

// The line to send with "%" replaced by the axis text, or nothing.
std::optional<QString> SettingsCommandLine(const QString &line, const QString &axisText);

struct SettingsDownloadSteps {
    // Asked between lines; true ends the download.
    std::function<bool()> stopRequested;
    // With the debug log on, each line that leaves an error is reported.
    std::function<void(const QString &line)> reportError;
    // Checks and reports every line also while the debug log is off.
    bool checkEachLine = false;
};

// Clears the axis's errors, then sends every command line, PollInterval apart.
TransferEnd DownloadSettings(const QStringList &lines, const QString &axisText,
                             const SettingsDownloadSteps &steps);

// The error queries of the connected type: "gne" and "ngsp" to the current
// axis, or the two-axis controller's "ge" and "gsp" to the device.
QString AskErrorState();
QString AskStackState();
