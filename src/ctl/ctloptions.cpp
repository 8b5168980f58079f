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

// The option as this command takes it.
const CtlOptionSpec *optionOf(const CtlCommandSpec &command, const QString &name) {
    if (const CtlOptionSpec *own = command.option(name))
        return own;
    return FindCtlOption(CtlCommonOptions(), name);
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

// What the command offers beyond the options of every command, for an error
// that must say what would have been right.
QString ownOptions(const CtlCommandSpec &command) {
    if (command.options.isEmpty())
        return command.word + " has no options of its own";
    QStringList names;
    for (const CtlOptionSpec &option : command.options)
        names << CtlOptionSynopsis(option);
    return command.word + "'s own options: " + names.join(", ");
}

// "--axis wants a number from 1 to 16 or all, not 'x'", with the words this
// command allows.
QString refusedValue(const CtlOptionSpec &option, const QString &wanted, const QString &value) {
    QString said = option.name + " wants " + wanted;
    for (const QString &word : option.words)
        said += " or " + word;
    return said + ", not '" + value + "'";
}

// Keeps each value in the options as the command reads it: a word of its own
// ("all"), or what the option's take function accepts.
QString takeValues(const CtlCommandSpec &command, const QList<GivenOption> &given,
                   CtlOptions &options) {
    for (const GivenOption &one : given) {
        const CtlOptionSpec *option = optionOf(command, one.name);
        if (!option)
            return one.name + " does not go with " + command.word + "; " + ownOptions(command);
        if (option->flag) {
            options.*option->flag = true;
            continue;
        }
        const bool otherWord =
            !option->words.contains(one.value) && wordsOf(one.name).contains(one.value);
        if (otherWord)
            return command.word + " wants " + CtlOptionSynopsis(*option) + ", " + option->help;
        if (const QString wanted = option->take(one.value, options); !wanted.isEmpty())
            return refusedValue(*option, wanted, one.value);
    }
    for (const CtlOptionSpec &option : command.options) {
        const bool givenNow = givenValue(given, option.name).has_value();
        if (option.required && !givenNow)
            return command.word + " wants " + CtlOptionSynopsis(option) + ", " + option.help;
        if (!option.byDefault.isEmpty() && !givenNow)
            option.take(option.byDefault, options);
    }
    return {};
}

// Whether the command takes what was given, and with the arguments it needs.
QString checkAgainst(const CtlCommandSpec &command, const QList<GivenOption> &given,
                     CtlOptions &options) {
    if (const QString refused = takeValues(command, given, options); !refused.isEmpty())
        return refused;
    const int count = int(options.arguments.size());
    if (count < command.fewestArguments())
        return command.word + ": too few arguments";
    if (count > command.fewestArguments() && !command.argumentsUnbounded())
        return command.word + ": unexpected argument '" + options.arguments.last() + "'";
    if (options.tcpHost && options.serialDevice)
        return "--tcp and --serial do not go together";
    return {};
}

struct OptionRefusal {
    QString text;
    bool unknown = false; // no command has such an option
};

// "--name", "--name=value" or "--name value" at arguments[at], noted in given;
// at moves past a value that follows. Returns why it is refused.
OptionRefusal readOption(const QStringList &arguments, qsizetype &at, QList<GivenOption> &given) {
    const QString &arg = arguments[at];
    const qsizetype equals = arg.indexOf('=');
    const QString name = arg.left(equals);
    const CtlOptionSpec *option = anyOption(name);
    if (!option || (option->flag && equals >= 0))
        return {"unknown option " + arg, true};
    if (option->flag) {
        given << GivenOption{name, {}};
        return {};
    }
    if (equals < 0 && at + 1 >= arguments.size())
        return {name + " wants a value"};
    given << GivenOption{name, equals >= 0 ? arg.mid(equals + 1) : arguments[++at]};
    return {};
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
    OptionRefusal badOption;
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
            // The rest is still read: an error names the command when there is one.
            if (const OptionRefusal refused = readOption(arguments, i, given);
                badOption.text.isEmpty())
                badOption = refused;
        } else {
            // A line such as "-5 1 nr" addresses a group of axes.
            words << arg;
        }
    }
    const bool helpWord = !words.isEmpty() && words.first() == HelpWord;
    if (badOption.text.isEmpty() && (help || helpWord))
        return helpFor(words.mid(helpWord ? 1 : 0), helpWord);
    if (badOption.text.isEmpty() && version) {
        options.command = CtlCommand::Version;
        return parse;
    }
    const CtlCommandSpec *command = words.isEmpty() ? nullptr : FindCtlCommand(words.first());
    if (command) {
        options.command = command->command;
        parse.commandWord = command->word;
    }
    if (!badOption.text.isEmpty()) {
        parse.error = command && badOption.unknown ? badOption.text + "; " + ownOptions(*command)
                                                   : badOption.text;
        return parse;
    }
    if (!command) {
        parse.error =
            words.isEmpty() ? "no command given" : "unknown command '" + words.first() + "'";
        return parse;
    }
    options.arguments = words.mid(1);
    parse.error = checkAgainst(*command, given, options);
    return parse;
}
