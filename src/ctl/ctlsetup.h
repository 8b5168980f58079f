#pragma once

#include "ctl/ctlreport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct CtlContext;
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
// machine) gives way to the data shipped beside the program (in a build tree,
// the checkout's). Without a settings file and link options it says which
// default link it tries.
CtlOutcome PrepareRun(const CtlOptions &options, const QString &shippedDataDir, CtlReport &report);

// Opens the link and identifies the axes a command needs (nothing: the whole
// bus, as Connect scans it); fails when it cannot open, no axis answers, the
// link goes while it scans, or the scan was interrupted.
CtlOutcome ConnectControllers(CtlReport &report, const InterruptWatch &interrupt,
                              const std::optional<QList<int>> &axes = std::nullopt);
// The same for a command: a failure is said (an interruption only by its exit
// code) and its exit code returned; nothing when the link is up.
std::optional<int> OpenLinkFor(CtlContext &context, const std::optional<QList<int>> &axes);
// The start of a command for one axis: the link opened asking that axis alone,
// the command table of its type loaded, the axis present. Nothing when all
// went; else the failure, said, as the exit code.
std::optional<int> OpenLinkToAxis(CtlContext &context, int axis);
// The command table of the connected type; the type must be a known one.
CtlOutcome LoadTypeCommands();
// The axis must have answered the scan.
CtlOutcome RequirePresentAxis(int axis);

// The lines of a file a command reads; nothing when it cannot be read, and the
// reason is then said (exit code 2).
std::optional<QStringList> ReadCtlFile(const QString &path, CtlReport &report);

// What Ctrl+C does unless a command says otherwise: the stop character, when
// the link is up.
void StopControllers();

// As Disconnect does: two empty lines, the link closed; then the log closed.
void EndRun();

// The link that went, by where it was: "the link to 127.0.0.1:4001 was lost"; why it
// went is not said.
CtlFailure LinkLostFailure();
