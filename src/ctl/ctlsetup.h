#pragma once

#include "ctl/ctlreport.h"

#include <QString>
#include <optional>

struct CtlOptions;
class InterruptWatch;

using CtlOutcome = std::optional<CtlFailure>; // nothing: go on

// The data directory the launcher prepares: $XDG_DATA_HOME/tarvexterm, or
// ~/.local/share/tarvexterm when XDG_DATA_HOME is unset or relative.
QString LauncherDataDir();

// Finds the controller data, reads the settings file of the data directory
// into the link settings and units, lets the command line override the link,
// loads the controller list and opens the traffic log. Without --data a data
// directory that holds no controller data yet (the window never ran on this
// machine) gives way to the data shipped beside the program.
CtlOutcome PrepareRun(const CtlOptions &options, const QString &shippedDataDir, CtlReport &report);

// Opens the link and scans it as Connect does; fails when it cannot open, no
// axis answers, the link goes while it scans, or the scan was interrupted.
CtlOutcome ConnectControllers(CtlReport &report, const InterruptWatch &interrupt);
// The command table of the connected type; the type must be a known one.
CtlOutcome LoadTypeCommands();
// The axis must have answered the scan.
CtlOutcome RequirePresentAxis(int axis);

// What Ctrl+C does unless a command says otherwise: the stop character, when
// the link is up.
void StopControllers();

// As Disconnect does: two empty lines, the link closed; then the log closed.
void EndRun();

// "cannot open 127.0.0.1:4001: connection refused" and the like.
QString OpenErrorText(int code);
// The link that went, by where it was: "the link to 127.0.0.1:4001 was lost"; why it
// went is not said.
CtlFailure LinkLostFailure();
