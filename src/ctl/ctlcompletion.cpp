/*
 * Builds the text of a bash completion function from the command table. valueCases, optionCases
 * and argumentCases each walk the table and emit branches of a bash case statement. The generated
 * function first finds the command word among the earlier words. It then completes an option's
 * value when the previous word is such an option, option names when the current word starts with
 * "-", and otherwise the command's first argument.
 */
#include "ctl/ctlcompletion.h"

#include "ctl/ctlcommands.h"

#include <QStringList>

namespace {
// What completes the value an argument name stands for.
QString completionOf(const QString &argument, const QStringList &words) {
    // The argument name alone decides, tested in this order: "DIR" gives directories, "FILE" or
    // any name with a dot (as "LIST.sc2") gives files, "DEVICE" gives serial devices, then the
    // option's allowed words. For backup's "--axis N" with words {"all"} this gives compgen -W
    // "all"; "N" without words gives an empty string.
    if (argument == "DIR")
        return "compgen -d -- \"$cur\"";
    if (argument == "FILE" || argument.contains('.'))
        return "compgen -f -- \"$cur\"";
    if (argument == "DEVICE")
        return "compgen -W \"$(compgen -G '/dev/tty[SUA]*')\" -- \"$cur\"";
    if (!words.isEmpty())
        return "compgen -W \"" + words.join(' ') + "\" -- \"$cur\"";
    return {};
}

// An empty completion still sets an empty COMPREPLY, so bash offers nothing rather than falling
// back to other completion.
QString reply(const QString &completion) {
    return completion.isEmpty() ? QString("COMPREPLY=()") : "COMPREPLY=($(" + completion + "))";
}

QStringList optionNames(const QList<CtlOptionSpec> &options) {
    QStringList names;
    for (const CtlOptionSpec &option : options)
        names << option.name;
    return names;
}

// One case per command and option that takes a value: "backup:--axis)".
QString valueCases() {
    // Options of every command get the pattern "*:name", which matches with any command word or
    // none. Their cases come first, and bash takes the first match, so such a case wins over a
    // command's option of the same name.
    QString cases;
    for (const CtlOptionSpec &option : CtlCommonOptions()) {
        // Flags have no argument and get no case, so the completion goes on to offer options or
        // arguments after them.
        if (!option.argument.isEmpty())
            cases += "        *:" + option.name + ") " +
                     reply(completionOf(option.argument, option.words)) + "; return ;;\n";
    }
    for (const CtlCommandSpec &command : CtlCommands()) {
        for (const CtlOptionSpec &option : command.options) {
            if (!option.argument.isEmpty())
                cases += "        " + command.word + ':' + option.name + ") " +
                         reply(completionOf(option.argument, option.words)) + "; return ;;\n";
        }
    }
    return cases;
}

// Sets "own" to the command's own option names; a command without options, such as scan, gets
// own="".
QString optionCases() {
    QString cases;
    for (const CtlCommandSpec &command : CtlCommands())
        cases += "            " + command.word + ") own=\"" +
                 optionNames(command.options).join(' ') + "\" ;;\n";
    return cases;
}

QString argumentCases() {
    QString cases;
    for (const CtlCommandSpec &command : CtlCommands()) {
        // Only the first argument name is used, whatever position the cursor is at; value(0) is
        // empty for scan and watch, so they complete nothing. "LINE..." loses its three dots and
        // becomes "LINE", which also completes nothing.
        const QString argument = command.arguments.value(0);
        const QString completion =
            completionOf(argument.chopped(argument.endsWith("...") ? 3 : 0), {});
        cases += "        " + command.word + ") " + reply(completion) + " ;;\n";
    }
    return cases;
}
} // namespace

QString CtlBashCompletion() {
    QStringList words;
    for (const CtlCommandSpec &command : CtlCommands())
        words << command.word;
    // --help and --version are offered beside the table's common options, though the table does
    // not hold them.
    const QString common = optionNames(CtlCommonOptions()).join(' ') + " --help --version";
    // The loop takes the first earlier word that is a command word or "help", so options before
    // the command do not count; with none found, command stays empty and the '' branch offers the
    // command words.
    return "# bash completion of tarvexctl, made from its command table\n"
           "_tarvexctl() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local commands=\"" +
           words.join(' ') +
           "\" command= own= i\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        if [[ \" $commands help \" == *\" ${COMP_WORDS[i]} \"* ]]; then\n"
           "            command=${COMP_WORDS[i]}\n"
           "            break\n"
           "        fi\n"
           "    done\n"
           "    case $command:$prev in\n" +
           valueCases() +
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        case $command in\n" +
           optionCases() +
           "        esac\n"
           "        COMPREPLY=($(compgen -W \"" +
           common +
           " $own\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case $command in\n"
           "        '' | help) COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\")) ;;\n" +
           argumentCases() +
           "    esac\n"
           "}\n"
           "complete -F _tarvexctl tarvexctl\n";
}
