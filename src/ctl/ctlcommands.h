#pragma once

#include "ctl/ctloptions.h"

#include <QList>
#include <QString>
#include <QStringList>

class CtlReport;
class InterruptWatch;

// What every command works with. Each command opens the link itself
// (OpenLinkFor), asking only the axes it needs.
struct CtlContext {
    const CtlOptions &options;
    CtlReport &report;
    InterruptWatch &interrupt;
};

// Each returns the exit code; what it found is in the report.
int RunScan(CtlContext &context);
int RunSend(CtlContext &context);
int RunBackup(CtlContext &context);
int RunRestore(CtlContext &context);
int RunExport(CtlContext &context);
int RunDownload(CtlContext &context);
int RunList(CtlContext &context);
int RunVerify(CtlContext &context);
int RunWatch(CtlContext &context);

// Checks the value of an option and keeps it in the options; returns what it
// wants instead when it refuses the value, empty when it was taken.
using CtlTakeValue = QString (*)(const QString &value, CtlOptions &options);

// An option as the command line gives it and the help describes it. Options of
// one name are read alike whatever the command; commands differ only in the
// words they allow, whether the option must be given, and its default.
struct CtlOptionSpec {
    QString name{};     // "--axis"
    QString argument{}; // names its value in the help ("N", "FILE"); empty for a flag
    QString help{};     // one line
    // Words the value may be instead of the argument, for this command ("all").
    QStringList words{};
    bool required = false;
    QString byDefault{}; // taken when the option is not given; empty: nothing is

    // A value option checks and keeps its value; a flag sets a switch.
    CtlTakeValue take = nullptr;
    bool CtlOptions::*flag = nullptr;
};

// A command of tarvexctl: what the parser accepts for it, what its help says,
// and what runs it.
struct CtlCommandSpec {
    CtlCommand command{};
    QString word{};
    // What follows the word, in order; a name ending in "..." stands for one or more.
    QStringList arguments{};
    QList<CtlOptionSpec> options{}; // beyond the options every command takes
    QString summary{};              // one line, for the list of commands
    QString help;                   // paragraphs parted by blank lines
    int (*run)(CtlContext &context){};

    int fewestArguments() const { return int(arguments.size()); }
    bool argumentsUnbounded() const {
        return !arguments.isEmpty() && arguments.last().endsWith("...");
    }
    const CtlOptionSpec *option(const QString &name) const;
};

const QList<CtlCommandSpec> &CtlCommands();
// Null when the list holds no option of that name.
const CtlOptionSpec *FindCtlOption(const QList<CtlOptionSpec> &options, const QString &name);
// The link, the data directory, the traffic log and --json.
const QList<CtlOptionSpec> &CtlCommonOptions();

// Null for a word that names no command.
const CtlCommandSpec *FindCtlCommand(const QString &word);
// The entry of a command the table holds (not Help or Version).
const CtlCommandSpec &CtlCommandOf(CtlCommand command);
