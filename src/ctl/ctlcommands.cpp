/*
 * Holds the command table of tarvexctl and the options every command takes, and looks entries up
 * by word, by option name or by command. The table ties each command word to its arguments, its
 * own options, its help texts and the function that runs it. The help and the bash completion walk
 * this table, so a change here shows up in both. Shared option specs and help paragraphs are
 * defined once and put into several entries, so an option of one name reads alike in every
 * command. Lookups return pointers into function-local statics that live until the program ends.
 */
#include "ctl/ctlcommands.h"

#include "ctl/ctloptionvalues.h"

namespace {

// Required and with no words, so restore, verify, export and download each need exactly one axis
// number. Backup declares its own --axis with the same TakeAxis but allows "all" and takes it when
// the option is missing; per-command entries differ only in those fields.
const CtlOptionSpec SingleAxis{
    .name = "--axis", .argument = "N", .help = "a single axis", .required = true, .take = TakeAxis};
// A flag: the parser sets the CtlOptions member this points to; take stays null because no value
// follows. Shared by restore and download.
const CtlOptionSpec Force{.name = "--force",
                          .help = "sends the file although a check refuses it, but never to an "
                                  "axis that does not answer",
                          .flag = &CtlOptions::force};
// Used by restore and download only, beside --force.
const CtlOptionSpec SameSerial{.name = "--same-serial",
                               .help = "also refuses a file made of another serial number",
                               .flag = &CtlOptions::sameSerial};

// Used by send and run, which both otherwise refuse lines the command table lacks.
const CtlOptionSpec Direct{.name = "--direct",
                           .help = "sends lines the command table lacks, unchecked",
                           .flag = &CtlOptions::direct};

// Appended to the help of both send and run so that both describe the check alike. Run adds that
// the list goes on after a line in error, while send's own text says an error ends the command.
const QString LineChecks =
    "After each line the axes it addresses are asked for their error state, as the windows "
    "check a line; a controller error makes the exit code 1 and names the line, the axis and "
    "the error number, with its meaning where the controller data has one. An error the axes "
    "report before the first line is said and cleared, so that no line is blamed for it.";

// Appended to the help of restore and download, which share --force and --same-serial. Verify
// states its own variant, where the serial number may differ.
const QString TargetChecks =
    "The axis is first asked who it is; one that does not answer gets nothing (exit code 3). "
    "A file whose header names another controller type than the axis answers, or none, is "
    "refused (exit code 4); the firmware version may differ. So is one with lines that would "
    "move the axis (moves, calibration, reference runs).";

} // namespace

// Linear search with an exact, case-sensitive comparison; the first entry of that name wins. The
// pointer points into the list given, so it is valid only while that list lives and is unchanged.
const CtlOptionSpec *FindCtlOption(const QList<CtlOptionSpec> &options, const QString &name) {
    for (const CtlOptionSpec &option : options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// Searches only this command's own options; an option every command takes has to be looked up in
// CtlCommonOptions().
const CtlOptionSpec *CtlCommandSpec::option(const QString &name) const {
    return FindCtlOption(options, name);
}

// The list is a function-local static, built on the first call and kept until exit, so the
// references and pointers handed out stay valid. Its order is the order of the usage list and of
// the completion's command words.
const QList<CtlCommandSpec> &CtlCommands() {
    // Designated initializers must follow the field order of CtlCommandSpec and CtlOptionSpec;
    // fields left out keep their defaults, e.g. no arguments for scan and watch. In help, "\n\n"
    // parts paragraphs that the help text wraps one by one. Options declared inline here, such as
    // --loops or --interval, belong to that one command only.
    static const QList<CtlCommandSpec> commands{
        {.command = CtlCommand::Scan,
         .word = "scan",
         .summary = "one line per present axis: axis, type, identify reply, serial",
         .help = "Scans the link and prints one line per axis that answered: the axis number, "
                 "the controller type, the identify reply and the serial number, separated by "
                 "tabs.",
         .run = RunScan},
        {.command = CtlCommand::Send,
         .word = "send",
         .arguments = {"LINE..."},
         .options = {Direct},
         .summary = "checks, sends and prints each line with its reply (--direct: unchecked)",
         .help = "Checks and normalises every line against the command table of the connected "
                 "controller type, as the command line of the window does, then sends them in "
                 "turn and prints each line, with its reply after a tab when it has one. A line "
                 "whose command the table does not know is refused before anything is sent. A "
                 "line that gets no answer, or that the controller reports in error, ends the "
                 "command; the lines after it are not sent.\n\n" +
                 LineChecks +
                 "\n\nOnly the axes the lines address are identified, so a single line to one "
                 "axis answers at once whatever the last controller is. A line such as \"-5 1 "
                 "nr\", which addresses a group of axes, needs no \"--\".",
         .run = RunSend},
        {.command = CtlCommand::Backup,
         .word = "backup",
         .arguments = {"DIR"},
         .options = {{.name = "--axis",
                      .argument = "N",
                      .help = "the axis to back up, or all of them (the default)",
                      .words = {"all"},
                      .byDefault = "all",
                      .take = TakeAxis}},
         .summary = "a clone file per axis in DIR, named by serial and axis",
         .help = "Makes a clone file of each axis in DIR, with the clone templates and the pacing "
                 "of the clone-creation window, and names it after the serial number and the "
                 "axis, for example 00052002_Axis2.ccf. An older file of that name is kept with "
                 "the extension .bak.",
         .run = RunBackup},
        {.command = CtlCommand::Restore,
         .word = "restore",
         .arguments = {"FILE"},
         .options = {SingleAxis,
                     Force,
                     SameSerial,
                     {.name = "--save",
                      .help = "then stores the parameters in the controller, only when every "
                              "line was confirmed",
                      .flag = &CtlOptions::save}},
         .summary = "the clone download with its per-line check",
         .help = "Downloads a clone file to the axis, checking each line with the error queries "
                 "as the clone-download window does, and prints how many lines were sent, "
                 "confirmed and failed. It asks nothing.\n\n" +
                 TargetChecks,
         .run = RunRestore},
        {.command = CtlCommand::Verify,
         .word = "verify",
         .arguments = {"FILE"},
         .options = {SingleAxis},
         .summary = "compares a clone file with the axis's live values (a drift check)",
         .help = "Reads the values of the axis as a backup reads them, with the clone template "
                 "and its pacing, and compares them with the clone file. Exit code 0 when they "
                 "agree; 1 when they do not, each differing line listed with the value of the "
                 "file and the live one. A value the axis does not report differs too. Nothing "
                 "is written, to the controller or to a file.\n\n"
                 "A file whose header names another controller type than the axis answers, or "
                 "none, is refused (exit code 4); the serial number may differ.",
         .run = RunVerify},
        {.command = CtlCommand::Export,
         .word = "export",
         .arguments = {"FILE"},
         .options = {SingleAxis},
         .summary = "the settings export (FILE may be a directory)",
         .help = "Fills the export template of the controller type from the axis and writes the "
                 "settings file; when FILE is a directory, the file in it is named after the "
                 "serial number, as the window proposes. A value the controller did not report "
                 "is written as ###.",
         .run = RunExport},
        {.command = CtlCommand::Download,
         .word = "download",
         .arguments = {"FILE"},
         .options = {SingleAxis, Force, SameSerial},
         .summary = "the settings download, each line checked",
         .help = "Sends the command lines of a settings file to the axis, each checked with the "
                 "error query, and prints how many lines were sent and not confirmed. It asks "
                 "nothing.\n\n" +
                 TargetChecks,
         .run = RunDownload},
        {.command = CtlCommand::Run,
         .word = "run",
         .arguments = {"LIST.sc2"},
         .options = {{.name = "--loops",
                      .argument = "N",
                      .help =
                          "how often the list runs; without it, as its cycles line says, or once",
                      .take = TakeLoops},
                     Direct},
         .summary = "runs a command list; Ctrl+C sends the stop character",
         .help = "Runs a command list as the list window runs it: each line waits until every "
                 "axis has stopped, delays wait, read-outs and replies are printed. A pause, and "
                 "a random move, wait for a line on standard input (Enter); at the end of the "
                 "input the list stops. Ctrl+C sends the stop character and ends the list.\n\n"
                 "Before anything is sent every line is checked against the command table and "
                 "the list's own words (comments, delay, delay_ms, pause, readpos); a list with "
                 "lines that are neither is refused with their line numbers (exit code 2), "
                 "unless --direct sends them unchecked. " +
                 LineChecks + " The list goes on after a line in error.",
         .run = RunList},
        {.command = CtlCommand::Watch,
         .word = "watch",
         .options = {{.name = "--interval",
                      .argument = "MS",
                      .help = "milliseconds from the start of one poll to the next (default 1000)",
                      .take = TakeInterval},
                     {.name = "--count",
                      .argument = "N",
                      .help = "ends after N polls; without it, at Ctrl+C",
                      .take = TakeCount}},
         .summary = "the state of every present axis, one line per axis and poll",
         .help = "Polls every axis that answered the scan, as the status panel does: position "
                 "(in the axis's unit, with its scale factor), whether it moves, and its error "
                 "number (0 when the status word reports none). Prints one line per axis and "
                 "poll: time, axis, position, unit, moving or idle, error number, separated by "
                 "tabs; with --json one JSON object per line instead, and a last line with the "
                 "exit code. A value the axis does not report is \"-\" (null in JSON).\n\n"
                 "It only asks: Ctrl+C or SIGTERM ends it with exit code 0 and stops no axis.",
         .run = RunWatch},
    };
    return commands;
}

// Every command accepts these besides its own; the usage lists them with their help, and the
// completion offers them after any command. --json is the only flag here, so it has no value to
// complete.
const QList<CtlOptionSpec> &CtlCommonOptions() {
    static const QList<CtlOptionSpec> options{
        {.name = "--tcp",
         .argument = "HOST:PORT",
         .help = "TCP connection (an IPv6 host in brackets)",
         .take = TakeTcpAddress},
        {.name = "--serial", .argument = "DEVICE", .help = "serial line", .take = TakeSerialDevice},
        {.name = "--baud",
         .argument = "N",
         .help = "speed of the serial line",
         .take = TakeBaudRate},
        {.name = "--last-controller",
         .argument = "N",
         .help = "highest axis number the scan asks (1 to 16)",
         .take = TakeLastController},
        {.name = "--data",
         .argument = "DIR",
         .help = "data directory (default $XDG_DATA_HOME/tarvexterm)",
         .take = TakeDataDir},
        {.name = "--debug",
         .argument = "FILE",
         .help = "writes the traffic log to FILE",
         .take = TakeDebugFile},
        {.name = "--json",
         .help = "one JSON document on standard output",
         .flag = &CtlOptions::json},
    };
    return options;
}

// Exact, case-sensitive match against the command words. The table holds no "help" entry, so that
// word gives null here.
const CtlCommandSpec *FindCtlCommand(const QString &word) {
    for (const CtlCommandSpec &command : CtlCommands()) {
        if (command.word == word)
            return &command;
    }
    return nullptr;
}

// Precondition: the command must have an entry. For one without, the loop ends and reaches
// Q_UNREACHABLE, which the program treats as impossible, so no error is returned.
const CtlCommandSpec &CtlCommandOf(CtlCommand command) {
    for (const CtlCommandSpec &spec : CtlCommands()) {
        if (spec.command == command)
            return spec;
    }
    Q_UNREACHABLE();
}
