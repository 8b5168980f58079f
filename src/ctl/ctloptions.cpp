#include "ctl/ctloptions.h"

#include "ctl/ctlcommands.h"
#include "ctl/ctlhelp.h"

namespace {

const QString HelpWord = QStringLiteral("help");

struct GivenOption {
    QString name;
    QString value; // empty for a flag
};

// What was given for the option: the value of its last appearance ("" for a flag).
std::optional<QString> givenValue(const QList<GivenOption> &given, const QString &name) {
    std::optional<QString> value;
    for (const GivenOption &one : given) {
        if (one.name == name)
            value = one.value;
    }
    return value;
}

// How the option of this name is read; every command reads it alike. Null for
// a name no command offers.
const CtlOptionSpec *anyOption(const QString &name) {
    if (const CtlOptionSpec *common = FindCtlOption(CtlCommonOptions(), name))
        return common;
    for (const CtlCommandSpec &command : CtlCommands()) {
        if (const CtlOptionSpec *option = command.option(name))
            return option;
    }
    return nullptr;
}

// The words any command allows as the value of the option ("all" for --axis).
QStringList wordsOf(const QString &name) {
    QStringList words;
    for (const CtlCommandSpec &command : CtlCommands()) {
        if (const CtlOptionSpec *option = command.option(name))
            words << option->words;
    }
    return words;
}

// Whether the command's own options are as it wants them: one it must have is
// given, and no value is a word only other commands allow (restore --axis all).
QString checkOwnOptions(const CtlCommandSpec &command, const QList<GivenOption> &given) {
    for (const CtlOptionSpec &option : command.options) {
        const std::optional<QString> value = givenValue(given, option.name);
        const bool otherWord =
            value && wordsOf(option.name).contains(*value) && !option.words.contains(*value);
        if ((option.required && !value) || otherWord)
            return command.word + " wants " + CtlOptionSynopsis(option) + ", " + option.help;
    }
    return {};
}

// Whether the command takes what was given, and with the arguments it needs.
QString checkAgainst(const CtlCommandSpec &command, const QList<GivenOption> &given,
                     const CtlOptions &options) {
    for (const GivenOption &one : given) {
        if (!command.option(one.name) && !FindCtlOption(CtlCommonOptions(), one.name))
            return one.name + " does not go with " + command.word;
    }
    const int count = int(options.arguments.size());
    if (count < command.fewestArguments())
        return command.word + ": too few arguments";
    if (count > command.fewestArguments() && !command.argumentsUnbounded())
        return command.word + ": unexpected argument '" + options.arguments.last() + "'";
    if (const QString wanted = checkOwnOptions(command, given); !wanted.isEmpty())
        return wanted;
    if (options.tcpHost && options.serialDevice)
        return "--tcp and --serial do not go together";
    return {};
}

// "--name", "--name=value" or "--name value" at arguments[at], kept in the options
// and noted in given; at moves past a value that follows. Returns why it is refused.
QString readOption(const QStringList &arguments, qsizetype &at, CtlOptions &options,
                   QList<GivenOption> &given) {
    const QString &arg = arguments[at];
    const qsizetype equals = arg.indexOf('=');
    const QString name = arg.left(equals);
    const CtlOptionSpec *option = anyOption(name);
    if (!option || (option->flag && equals >= 0))
        return "unknown option " + arg;
    if (option->flag) {
        options.*option->flag = true;
        given << GivenOption{name, {}};
        return {};
    }
    if (equals < 0 && at + 1 >= arguments.size())
        return name + " wants a value";
    const QString value = equals >= 0 ? arg.mid(equals + 1) : arguments[++at];
    given << GivenOption{name, value};
    return option->take(value, options);
}

// What "--help" and "help COMMAND" ask: a word that names no command gets the
// usage after --help, as it always did, and an error after the word help.
CtlParse helpFor(QStringList words, bool byWord) {
    CtlParse parse;
    parse.options.command = CtlCommand::Help;
    if (words.isEmpty())
        return parse;
    if (const CtlCommandSpec *command = FindCtlCommand(words.first()))
        parse.options.helpCommand = command->command;
    else if (byWord)
        parse.error = "unknown command '" + words.first() + "'";
    return parse;
}

} // namespace

CtlParse ParseCtlArguments(const QStringList &arguments) {
    CtlParse parse;
    CtlOptions &options = parse.options;
    QStringList words;
    QList<GivenOption> given;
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
            parse.error = readOption(arguments, i, options, given);
            if (!parse.error.isEmpty())
                return parse;
        } else {
            // A line such as "-5 1 nr" addresses a group of axes.
            words << arg;
        }
    }
    const bool helpWord = !words.isEmpty() && words.first() == HelpWord;
    if (help || helpWord)
        return helpFor(words.mid(helpWord ? 1 : 0), helpWord);
    if (version) {
        options.command = CtlCommand::Version;
        return parse;
    }
    if (words.isEmpty()) {
        parse.error = "no command given";
        return parse;
    }
    const QString word = words.takeFirst();
    const CtlCommandSpec *command = FindCtlCommand(word);
    if (!command) {
        parse.error = "unknown command '" + word + "'";
        return parse;
    }
    options.command = command->command;
    options.arguments = words;
    for (const CtlOptionSpec &option : command->options) {
        if (!option.byDefault.isEmpty() && !givenValue(given, option.name))
            option.take(option.byDefault, options);
    }
    parse.error = checkAgainst(*command, given, options);
    return parse;
}
