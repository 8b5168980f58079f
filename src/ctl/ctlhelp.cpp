/*
 * Makes the texts of tarvexctl --help and of each command's help from the command table. The
 * synopses are built from argument names, option words and the required flags. Text is wrapped
 * greedily at 79 columns. Terms are listed two columns in, with their descriptions starting at
 * column 30.
 */
#include "ctl/ctlhelp.h"

#include "ctl/ctlcommands.h"

namespace {
constexpr int LineWidth = 79;
constexpr int TermIndent = 2;
// Where descriptions start beside their terms; a longer term puts its
// description on the next line.
constexpr int DescriptionColumn = 30;

// The words of text in lines of at most LineWidth characters; the text starts at
// startColumn, the lines after the first at indent.
QString wrapped(const QString &text, int startColumn, int indent) {
    QString out;
    int column = startColumn;
    // Splitting on spaces and skipping empty parts folds runs of spaces into one; a newline inside
    // the text stays part of a word. The first word is never moved to a new line, even when
    // startColumn is already past the width.
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!out.isEmpty()) {
            // A word fits when the space and the word end at column 79 or before. At column 75, a
            // four-letter word needs 75+1+4 = 80 and goes to a new line at indent. A word longer
            // than the line still stands alone and overflows.
            const bool fits = column + 1 + word.size() <= LineWidth;
            out += fits ? QString(' ') : '\n' + QString(indent, ' ');
            column = fits ? column + 1 : indent;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

// Each blank-line-separated paragraph is wrapped from column 0, and the paragraphs are joined
// again with one blank line.
QString paragraphs(const QString &text) {
    QStringList out;
    for (const QString &paragraph : text.split("\n\n"))
        out << wrapped(paragraph, 0, 0);
    return out.join("\n\n") + '\n';
}

QString termLine(const QString &term, const QString &description) {
    QString line = QString(TermIndent, ' ') + term;
    // A term of 27 characters or more, with its two-space indent, leaves no room for a space
    // before column 30, so its description starts on the next line. "  --tcp HOST:PORT" is 17
    // characters and is padded to 30.
    if (line.size() + 1 >= DescriptionColumn)
        line += '\n' + QString(DescriptionColumn, ' ');
    else
        line = line.leftJustified(DescriptionColumn);
    return line + wrapped(description, DescriptionColumn, DescriptionColumn) + '\n';
}

QString optionLines(const QList<CtlOptionSpec> &options) {
    QString out;
    for (const CtlOptionSpec &option : options)
        out += termLine(CtlOptionSynopsis(option), option.help);
    return out;
}

QString commonOptionNames() {
    QStringList names;
    for (const CtlOptionSpec &option : CtlCommonOptions())
        names << CtlOptionSynopsis(option);
    return names.join(", ");
}

const QString LinkFromSettings =
    "Options of every command (a link not given comes from the settings file tarvexterm.cfg "
    "in the data directory):";
} // namespace

// A flag shows its name alone; a value option adds its argument and the allowed words, e.g.
// "--axis N|all".
QString CtlOptionSynopsis(const CtlOptionSpec &option) {
    if (option.argument.isEmpty())
        return option.name;
    return option.name + ' ' + option.argument +
           (option.words.isEmpty() ? QString() : '|' + option.words.join('|'));
}

QString CtlCommandSynopsis(const CtlCommandSpec &command) {
    QStringList parts{command.word};
    parts << command.arguments;
    for (const CtlOptionSpec &option : command.options) {
        const QString synopsis = CtlOptionSynopsis(option);
        // Required options stand bare and the others are bracketed; this follows only the required
        // field, not byDefault.
        parts << (option.required ? synopsis : '[' + synopsis + ']');
    }
    return parts.join(' ');
}

QString CtlUsage() {
    QString commands;
    for (const CtlCommandSpec &command : CtlCommands())
        commands += termLine(CtlCommandSynopsis(command), command.summary);
    return "Usage: tarvexctl [options] COMMAND [arguments]\n"
           "       tarvexctl help [COMMAND]\n\n"
           "Drives the stepper-motor controllers of TarvexTerm's link without a window.\n\n"
           "Commands:\n" +
           commands + '\n' + wrapped(LinkFromSettings, 0, 0) + '\n' +
           optionLines(CtlCommonOptions()) +
           termLine("-h, --help", "this help; after a command, the help of that command") +
           termLine("-v, --version", "the program's version") +
           "\nExit codes: 0 done, every line confirmed by the controllers; 1 done, but lines\n"
           "failed or values differ (listed); 2 usage or file error; 3 link error, also a\n"
           "link another program holds; 4 controller mismatch refused; 130 interrupted.\n";
}

QString CtlCommandHelp(const CtlCommandSpec &command) {
    const QString usage = "Usage: tarvexctl ";
    // Lines of the synopsis after the first start under the text after "Usage: tarvexctl ", which
    // is 17 characters wide.
    QString help =
        usage +
        wrapped(CtlCommandSynopsis(command) + " [options]", int(usage.size()), int(usage.size())) +
        "\n\n" + paragraphs(command.help);
    // A command without options of its own, such as scan, gets no Options section, only the
    // closing line naming the common ones.
    if (!command.options.isEmpty())
        help += "\nOptions:\n" + optionLines(command.options);
    return help + '\n' +
           paragraphs("Options of every command: " + commonOptionNames() +
                      " (tarvexctl --help tells what they do).");
}
