#pragma once

#include <QString>

struct CtlCommandSpec;
struct CtlOptionSpec;

// The help texts, made from the command table so that they say what the parser
// accepts.

// "--axis N|all"
QString CtlOptionSynopsis(const CtlOptionSpec &option);
// "restore FILE --axis N [--force] [--same-serial] [--save]"
QString CtlCommandSynopsis(const CtlCommandSpec &command);

// tarvexctl --help: every command, the options every command takes, the exit codes.
QString CtlUsage();
// tarvexctl COMMAND --help: the command's synopsis, what it does and its options.
QString CtlCommandHelp(const CtlCommandSpec &command);
