#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum class CtlCommand {
    Help,
    Version,
    Scan,
    Send,
    Backup,
    Restore,
    Verify,
    Export,
    Download,
    Run,
    Watch
};

// A tarvexctl command line, understood. Link values left unset come from the
// settings file in the data directory.
struct CtlOptions {
    CtlCommand command = CtlCommand::Help;
    // With Help: the command whose own help is asked; none: the usage of all.
    std::optional<CtlCommand> helpCommand;
    // What follows the command word: lines to send, a directory or a file.
    QStringList arguments;

    std::optional<QString> tcpHost;
    std::optional<QString> tcpPort;
    std::optional<QString> serialDevice;
    std::optional<QString> baudRate;
    std::optional<int> lastController;
    QString dataDir;   // empty: the data directory the launcher prepares
    QString debugFile; // empty: no traffic log

    bool json = false;
    bool direct = false;
    bool force = false;
    bool sameSerial = false;
    bool save = false;
    std::optional<int> axis; // --axis N
    bool allAxes = false;    // --axis all
    std::optional<int> loops;
    int intervalMs = 1000;    // --interval
    std::optional<int> count; // --count
};

struct CtlParse {
    CtlOptions options;
    QString error; // empty when the command line was understood
    // The command the arguments name, also when they are refused; empty when none.
    QString commandWord;
};

// The arguments after the program name, understood by the command table.
// Options may stand before or after the command word; "--" ends them, and a word
// such as "-5 1 nr" that is no option reads as a line, so group addresses need
// no "--". "help COMMAND" asks what "COMMAND --help" asks.
CtlParse ParseCtlArguments(const QStringList &arguments);
