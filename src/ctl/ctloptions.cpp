#include "ctl/ctloptions.h"

#include "link/linkstate.h"

#include <QMap>
#include <QSet>

namespace {

struct CommandRule {
    CtlCommand command;
    QSet<QString> options; // beyond the link options every command takes
    int minArguments;
    int maxArguments;
    bool needsAxis; // a single axis, --axis N
};

const QMap<QString, CommandRule> &commandRules() {
    static const QMap<QString, CommandRule> rules{
        {"scan", {CtlCommand::Scan, {}, 0, 0, false}},
        {"send", {CtlCommand::Send, {"--direct"}, 1, -1, false}},
        {"backup", {CtlCommand::Backup, {"--axis"}, 1, 1, false}},
        {"restore",
         {CtlCommand::Restore, {"--axis", "--force", "--same-serial", "--save"}, 1, 1, true}},
        {"export", {CtlCommand::Export, {"--axis"}, 1, 1, true}},
        {"download", {CtlCommand::Download, {"--axis", "--force", "--same-serial"}, 1, 1, true}},
        {"run", {CtlCommand::Run, {"--loops"}, 1, 1, false}},
    };
    return rules;
}

const QSet<QString> ValueOptions{"--tcp",  "--serial", "--baud", "--last-controller",
                                 "--data", "--debug",  "--axis", "--loops"};
const QSet<QString> GlobalOptions{"--tcp",  "--serial", "--baud", "--last-controller",
                                  "--data", "--debug",  "--json"};
const QSet<QString> Flags{"--json", "--direct", "--force", "--same-serial", "--save"};

std::optional<int> numberIn(const QString &text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// HOST:PORT, the host of an IPv6 address in brackets.
QString takeTcpAddress(const QString &value, CtlOptions &options) {
    const qsizetype colon = value.lastIndexOf(':');
    QString host = value.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    const QString port = value.mid(colon + 1);
    if (colon < 0 || host.isEmpty() || !numberIn(port, 1, 65535))
        return "--tcp wants HOST:PORT with a port from 1 to 65535, not '" + value + "'";
    options.tcpHost = host;
    options.tcpPort = port;
    return {};
}

QString takeValue(const QString &name, const QString &value, CtlOptions &options) {
    if (name == "--tcp")
        return takeTcpAddress(value, options);
    if (name == "--serial") {
        options.serialDevice = value;
    } else if (name == "--baud") {
        if (!numberIn(value, 1, 100000000))
            return "--baud wants a positive number, not '" + value + "'";
        options.baudRate = value;
    } else if (name == "--last-controller") {
        options.lastController = numberIn(value, 1, MaxAxis);
        if (!options.lastController)
            return "--last-controller wants a number from 1 to 16, not '" + value + "'";
    } else if (name == "--data") {
        options.dataDir = value;
    } else if (name == "--debug") {
        options.debugFile = value;
    } else if (name == "--axis") {
        options.allAxes = value == "all";
        options.axis = numberIn(value, 1, MaxAxis);
        if (!options.allAxes && !options.axis)
            return "--axis wants a number from 1 to 16 or 'all', not '" + value + "'";
    } else if (name == "--loops") {
        options.loops = numberIn(value, 1, 1000000);
        if (!options.loops)
            return "--loops wants a positive number, not '" + value + "'";
    }
    return {};
}

void setFlag(const QString &name, CtlOptions &options) {
    if (name == "--json")
        options.json = true;
    else if (name == "--direct")
        options.direct = true;
    else if (name == "--force")
        options.force = true;
    else if (name == "--same-serial")
        options.sameSerial = true;
    else if (name == "--save")
        options.save = true;
}

// Whether the command takes what was given, and with the arguments it needs.
QString checkAgainst(const QString &word, const CommandRule &rule, const QStringList &given,
                     const CtlOptions &options) {
    for (const QString &name : given) {
        if (!GlobalOptions.contains(name) && !rule.options.contains(name))
            return name + " does not go with " + word;
    }
    const int count = int(options.arguments.size());
    if (count < rule.minArguments || (rule.maxArguments >= 0 && count > rule.maxArguments))
        return word + ": " +
               (count < rule.minArguments
                    ? QString("too few arguments")
                    : "unexpected argument '" + options.arguments.last() + "'");
    if (rule.needsAxis && !options.axis)
        return word + " wants --axis N, a single axis";
    if (options.tcpHost && options.serialDevice)
        return "--tcp and --serial do not go together";
    return {};
}

} // namespace

CtlParse ParseCtlArguments(const QStringList &arguments) {
    CtlParse parse;
    CtlOptions &options = parse.options;
    QStringList words;
    QStringList given;
    bool optionsEnded = false;
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (optionsEnded || !arg.startsWith('-') || arg == "-") {
            words << arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "-v" || arg == "--version") {
            version = true;
        } else if (arg.startsWith("--")) {
            const qsizetype equals = arg.indexOf('=');
            const QString name = arg.left(equals);
            if (ValueOptions.contains(name)) {
                if (equals < 0 && i + 1 >= arguments.size()) {
                    parse.error = name + " wants a value";
                    return parse;
                }
                const QString value = equals >= 0 ? arg.mid(equals + 1) : arguments[++i];
                parse.error = takeValue(name, value, options);
            } else if (Flags.contains(name) && equals < 0) {
                setFlag(name, options);
            } else {
                parse.error = "unknown option " + arg;
            }
            if (!parse.error.isEmpty())
                return parse;
            given << name;
        } else {
            // A line such as "-5 1 nr" addresses a group of axes.
            words << arg;
        }
    }
    if (help || version) {
        options.command = help ? CtlCommand::Help : CtlCommand::Version;
        return parse;
    }
    if (words.isEmpty()) {
        parse.error = "no command given";
        return parse;
    }
    const QString word = words.takeFirst();
    const auto rule = commandRules().constFind(word);
    if (rule == commandRules().cend()) {
        parse.error = "unknown command '" + word + "'";
        return parse;
    }
    options.command = rule->command;
    options.arguments = words;
    if (options.command == CtlCommand::Backup && !options.axis)
        options.allAxes = true;
    parse.error = checkAgainst(word, *rule, given, options);
    return parse;
}

QString CtlCommandWord(CtlCommand command) {
    for (auto rule = commandRules().cbegin(); rule != commandRules().cend(); ++rule) {
        if (rule->command == command)
            return rule.key();
    }
    return {};
}

QString CtlUsage() {
    return QStringLiteral(
        R"(Usage: tarvexctl [options] COMMAND [arguments]

Drives the stepper-motor controllers of TarvexTerm's link without a window.

Commands:
  scan                          one line per present axis: axis, type, identify reply, serial
  send LINE...                  checks, sends and prints the reply of each line (--direct: unchecked)
  backup DIR [--axis N|all]     a clone file per axis in DIR, named by serial and axis
  restore FILE --axis N         the clone download with its per-line check
        [--force] [--same-serial] [--save]
  export --axis N FILE          the settings export (FILE may be a directory)
  download FILE --axis N        the settings download, each line checked
        [--force] [--same-serial]
  run LIST.sc2 [--loops N]      runs a command list; Ctrl+C sends the stop character

Link (without them, the settings file tarvexterm.cfg in the data directory):
  --tcp HOST:PORT               TCP connection
  --serial DEVICE [--baud N]    serial line
  --last-controller N           highest axis number the scan asks (1 to 16)
  --data DIR                    data directory (default $XDG_DATA_HOME/tarvexterm)
  --debug FILE                  writes the traffic log to FILE
  --json                        one JSON document on standard output

Exit codes: 0 done; 1 done with failed lines (listed); 2 usage or file error;
3 link error; 4 controller mismatch refused; 130 interrupted.
)");
}
