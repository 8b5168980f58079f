#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program says and does for a command line, when it does not simply open
// its window. The text goes to standard output for exit code 0, to standard error
// otherwise.
struct CommandLineAnswer {
    int exitCode = 0;
    QString text;
};

// Exit code for a command line the program does not understand.
constexpr int UsageExitCode = 2;

// The answer to "--help" or "--version" (and "-h", "-v"). Runs before the window
// system is touched, so both work without a display. Anything else, including
// options the toolkit takes for itself, is left for later.
std::optional<CommandLineAnswer> AnswerInformationRequest(const QStringList &arguments);

// Run on the arguments the toolkit left over: the program takes no options and no
// file names, so whatever remains is refused with a hint at "--help".
std::optional<CommandLineAnswer> RefuseLeftoverArguments(const QStringList &arguments);
