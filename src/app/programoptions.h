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

// Refuses what the program does not understand: it takes no options but its own
// and the toolkit's ("-style fusion", "-platform offscreen", ...) and no file
// names. Runs before the window system is touched, so that a mistyped option is
// answered with the usage also where no display could be opened.
std::optional<CommandLineAnswer> RefuseUnknownArguments(const QStringList &arguments);

// The arguments without the options the toolkit takes for itself (and their values).
QStringList WithoutToolkitOptions(const QStringList &arguments);
