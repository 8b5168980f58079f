/*
 * Checks tarvexctl's usage and per-command help, its argument parser, its manual page, the README
 * and the bash completion against each other and against hand-written lists of commands and
 * options. The help slots run the built program through CtlRunner and compare the option names its
 * text mentions with what ParseCtlArguments accepts. The manual page and README slots read files
 * under TARVEX_SOURCE_DIR and cut them into pieces with section(). completion writes the generated
 * bash script into a temporary directory and calls its function with a prepared COMP_WORDS.
 */
#include "ctl/ctlcommands.h"
#include "ctl/ctlcompletion.h"
#include "ctl/ctlhelp.h"
#include "ctl/ctloptions.h"
#include "ctlprocess.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// What tarvexctl's help says against what its parser takes and what its manual
// page and README describe. The options and command lines here are written out
// by hand, so that a table that loses or gains an option shows.
class TestCtlHelp : public QObject {
    Q_OBJECT

private slots:
    void usageNamesEveryCommandAndOption();
    void commandHelp_data();
    void commandHelp();
    void manualPageAgrees();
    void readmeAgrees();
    void examplesAgree();
    void completion_data();
    void completion();

private:
    // Built with port 0. These slots only ask for help or provoke parse refusals, which end before
    // any link is opened.
    CtlRunner runner;
};

namespace {
// One option and a sample value, appended to a command line to see whether the parser takes it
// there.
struct SampleOption {
    QString name;
    QString value; // empty for a flag
};

// Every option of tarvexctl with a value it takes.
const QList<SampleOption> EveryOption{{"--tcp", "localhost:4001"},
                                      {"--serial", "/dev/ttyS1"},
                                      {"--baud", "9600"},
                                      {"--last-controller", "3"},
                                      {"--data", "/d"},
                                      {"--debug", "log.txt"},
                                      {"--json", {}},
                                      {"--direct", {}},
                                      {"--axis", "2"},
                                      {"--force", {}},
                                      {"--same-serial", {}},
                                      {"--save", {}},
                                      {"--loops", "2"},
                                      {"--interval", "500"},
                                      {"--count", "3"}};

// Every command with the least it needs to be understood.
const QList<std::pair<QString, QStringList>> EveryCommand{{"scan", {}},
                                                          {"send", {"1 np"}},
                                                          {"backup", {"dir"}},
                                                          {"restore", {"f.ccf", "--axis", "2"}},
                                                          {"verify", {"f.ccf", "--axis", "2"}},
                                                          {"export", {"dir", "--axis", "2"}},
                                                          {"download", {"f.txt", "--axis", "2"}},
                                                          {"run", {"l.sc2"}},
                                                          {"watch", {}}};

// Sorting and then dropping repeats makes comparisons ignore order and repetition: {"--tcp",
// "--data", "--tcp"} becomes {"--data", "--tcp"}.
QStringList sorted(QStringList list) {
    list.sort();
    list.removeDuplicates();
    return list;
}

QStringList optionsNamedIn(const QString &text) {
    QStringList names;
    // The lookbehind rejects a match that directly follows a word character or hyphen, so "a--b"
    // names nothing. The name runs over lowercase letters and hyphens only, so "--tcp=HOST" gives
    // "--tcp".
    static const QRegularExpression option("(?<![\\w-])--[a-z][a-z-]*");
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        names << match.captured();
    return sorted(names);
}

QString sourceFile(const QString &path) {
    // TARVEX_SOURCE_DIR is a string literal joined to "/" at compile time. A file that cannot be
    // opened yields an empty string, which the callers check.
    QFile file(QStringLiteral(TARVEX_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text between the line that starts with heading and the next line that
// starts with end.
QString section(const QString &text, const QString &heading, const QString &end) {
    // Searching for '\n' + heading means the heading must begin a line after the first. An end of
    // "\n" stops at the first blank line: for "a\nCommands:\n  scan x\n\nOptions" and heading
    // "Commands:", next finds "\n\n" at 20 and mid(2, 18) returns "Commands:\n  scan x". The
    // result begins at the heading itself, and the search for the end starts after it.
    const qsizetype start = text.indexOf('\n' + heading);
    if (start < 0)
        return {};
    const qsizetype next = text.indexOf('\n' + end, start + 1 + heading.size());
    return text.mid(start + 1, next < 0 ? -1 : next - start - 1);
}
} // namespace

void TestCtlHelp::usageNamesEveryCommandAndOption() {
    const CtlResult usage = runner.run({"--help"});
    QCOMPARE(usage.exitCode, 0);
    QStringList expected{"--help", "--version"};
    for (const SampleOption &option : EveryOption)
        expected << option.name;
    // Usage must mention exactly the sample options plus --help and --version; a missing name or
    // an extra one both fail.
    QCOMPARE(optionsNamedIn(usage.out), sorted(expected));

    QStringList listed;
    // Command lines are lowercase words indented by two spaces, taken from "Commands:" up to the
    // first blank line. listed is not sorted, so the order of the commands must match EveryCommand
    // as well.
    static const QRegularExpression commandLine("^  ([a-z]+)\\b",
                                                QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match :
         commandLine.globalMatch(section(usage.out, "Commands:", "\n")))
        listed << match.captured(1);
    QStringList words;
    for (const auto &[word, least] : EveryCommand)
        words << word;
    QCOMPARE(listed, words);
}

void TestCtlHelp::commandHelp_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("least");
    for (const auto &[word, least] : EveryCommand)
        QTest::newRow(qPrintable(word)) << word << least;
}

// Its help names an option exactly when the parser takes it; what it does not
// take is refused with exit code 2, naming the command.
void TestCtlHelp::commandHelp() {
    QFETCH(QString, word);
    QFETCH(QStringList, least);
    const QStringList line = QStringList{word} + least;
    // The least line must parse cleanly on its own, so that any refusal below comes from the
    // appended option alone.
    QCOMPARE(ParseCtlArguments(line).error, QString());

    const CtlResult help = runner.run({word, "--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Usage: tarvexctl " + word + ' '), qPrintable(help.out));
    // "help WORD" must print exactly what "WORD --help" prints.
    QCOMPARE(runner.run({"help", word}).out, help.out);

    const QStringList named = optionsNamedIn(help.out);
    QStringList refused;
    // Each sample option is appended to the least line. The parser must take it exactly when this
    // command's help text names it, which ties the help to the option table both ways.
    for (const SampleOption &option : EveryOption) {
        QStringList withOption = line;
        withOption << option.name;
        if (!option.value.isEmpty())
            withOption << option.value;
        const QString error = ParseCtlArguments(withOption).error;
        QVERIFY2(error.isEmpty() == named.contains(option.name),
                 qPrintable(option.name + (error.isEmpty() ? " is taken" : ": " + error)));
        if (!error.isEmpty()) {
            // The refusal says what the command takes instead.
            QVERIFY2(error.startsWith(option.name + " does not go with " + word + "; " + word),
                     qPrintable(error));
            // Only the first refused line is kept. It is run once through the real program below,
            // to check the exit code and standard error and not only the parser.
            if (refused.isEmpty())
                refused = withOption;
        }
    }
    QVERIFY2(!refused.isEmpty(), "every command refuses some option");
    const CtlResult refusal = runner.run(refused);
    QCOMPARE(refusal.exitCode, 2);
    QVERIFY2(refusal.err.contains("does not go with " + word), qPrintable(refusal.err));
}

// Each command's entry in the manual page names every option the table gives
// it, the options section every option of all commands, and no command is
// described that the table lacks.
void TestCtlHelp::manualPageAgrees() {
    QString page = sourceFile("packaging/man/tarvexctl.1.in");
    QVERIFY(!page.isEmpty());
    // groff writes a hyphen as "\-". Replacing it lets option names match as plain text.
    page.replace("\\-", "-");
    const QString commands = section(page, ".SH COMMANDS", ".SH ");
    QStringList described;
    // Splitting on ".TP" lines gives one piece per entry; mid(1) drops the text before the first
    // entry. The tag is the second space-separated word of the entry's first line, with its quotes
    // removed.
    for (const QString &entry : commands.split("\n.TP\n").mid(1)) {
        const QString tag = entry.section('\n', 0, 0).section(' ', 1, 1).remove('"');
        described << tag;
        const CtlCommandSpec *command = FindCtlCommand(tag);
        QVERIFY2(command, qPrintable("the manual page describes a command '" + tag + "'"));
        for (const CtlOptionSpec &option : command->options)
            QVERIFY2(entry.contains(option.name), qPrintable(tag + " lacks " + option.name));
    }
    // The number of entries must equal the number of commands in the table, so a command the page
    // leaves out fails here.
    QCOMPARE(described.size(), CtlCommands().size());

    const QString options = section(page, ".SH OPTIONS", ".SH ");
    // Each option from CtlCommonOptions must appear somewhere in the page's OPTIONS section.
    for (const CtlOptionSpec &option : CtlCommonOptions())
        QVERIFY2(options.contains(option.name), qPrintable(option.name));
}

// The README's table of commands shows each command as its help does, and its
// text names every option of all commands.
void TestCtlHelp::readmeAgrees() {
    // The end marker is matched only after a newline, so "### " subheadings do not end the
    // section; the next "## " heading does.
    const QString readme = section(sourceFile("README.md"), "## tarvexctl", "## ");
    QVERIFY(!readme.isEmpty());
    // The table runs from its header row to the first blank line.
    const QString table = section(readme, "| command |", "\n");
    QStringList rows;
    // The first cell's backticked text is compared with CtlCommandSynopsis, in table order. Inside
    // a table cell a pipe is written "\|", so it is unescaped first.
    static const QRegularExpression row("^\\| `([^`]+)` \\|", QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : row.globalMatch(table))
        rows << match.captured(1).replace("\\|", "|");
    QStringList synopses;
    for (const CtlCommandSpec &command : CtlCommands())
        synopses << CtlCommandSynopsis(command);
    QCOMPARE(rows, synopses);

    for (const CtlOptionSpec &option : CtlCommonOptions())
        QVERIFY2(readme.contains(option.name), qPrintable(option.name));
}

// The manual page shows the README's examples, so that a cron line copied from
// either keeps its ">/dev/null".
void TestCtlHelp::examplesAgree() {
    QString page = sourceFile("packaging/man/tarvexctl.1.in");
    // Backslashes that the page doubles for groff are undoubled too, so lines holding shell
    // escapes compare equal.
    page.replace("\\-", "-").replace("\\\\", "\\");
    const QString readme = section(sourceFile("README.md"), "## tarvexctl", "## ");
    const QString examples = section(page, ".SH EXAMPLES", ".SH ");
    QStringList lines;
    // Each ".nf" block is cut at its ".fi", and every line between them becomes an example to look
    // for.
    for (const QString &block : examples.split(".nf\n").mid(1))
        lines << block.section("\n.fi", 0, 0).split('\n');
    // Guards against the section or its blocks not being found, which would otherwise pass with
    // nothing checked.
    QVERIFY(lines.size() >= 3);
    // The README must hold each line as an indented code line, ending there or followed by a space
    // and more text.
    for (const QString &line : lines)
        QVERIFY2(readme.contains("    " + line + '\n') || readme.contains("    " + line + ' '),
                 qPrintable(line));
}

void TestCtlHelp::completion_data() {
    // typed is split on single spaces, so a trailing space gives an empty last word, which is the
    // cursor on a new word: "tarvexctl " becomes {"tarvexctl", ""} with COMP_CWORD 1.
    QTest::addColumn<QString>("typed"); // up to the cursor
    QTest::addColumn<QStringList>("offered");
    QStringList words;
    for (const CtlCommandSpec &command : CtlCommands())
        words << command.word;
    QTest::newRow("commands") << "tarvexctl " << words;
    QTest::newRow("a command") << "tarvexctl re" << QStringList{"restore"};
    QTest::newRow("after help") << "tarvexctl help ve" << QStringList{"verify"};
    QTest::newRow("an option of every command") << "tarvexctl --j" << QStringList{"--json"};
    QTest::newRow("own options") << "tarvexctl run --d"
                                 << QStringList{"--data", "--debug", "--direct"};
    QTest::newRow("not another's") << "tarvexctl scan --d" << QStringList{"--data", "--debug"};
    // backup's --axis offers the word "all", while restore's --axis, which takes a single axis
    // number, offers nothing.
    QTest::newRow("backup's words") << "tarvexctl backup dir --axis " << QStringList{"all"};
    QTest::newRow("restore's single axis") << "tarvexctl restore f.ccf --axis " << QStringList{};
    QTest::newRow("watch") << "tarvexctl watch --c" << QStringList{"--count"};
    // Both file rows rely on the "sub" directory and the "saved.ccf" file that completion()
    // creates in the working directory.
    QTest::newRow("a data directory") << "tarvexctl --data s" << QStringList{"sub"};
    QTest::newRow("a clone file") << "tarvexctl verify s" << QStringList{"saved.ccf", "sub"};
}

// The completion bash loads offers what the command table holds.
void TestCtlHelp::completion() {
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QTemporaryDir work;
    // The working directory, "sub" and the empty "saved.ccf" are what the filename completions may
    // offer.
    QVERIFY(QDir(work.path()).mkdir("sub"));
    QFile saved(work.filePath("saved.ccf"));
    QVERIFY(saved.open(QIODevice::WriteOnly));
    QFile script(work.filePath("tarvexctl.bash"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(CtlBashCompletion().toUtf8());
    script.close();
    QProcess bash;
    bash.setWorkingDirectory(work.path());
    // bash receives "bash" as $0 and the script as $1. It sources the script, shifts it away,
    // takes the remaining arguments as COMP_WORDS with the last one as the current word, calls
    // _tarvexctl and prints COMPREPLY one entry per line. For "tarvexctl re", COMP_WORDS is
    // (tarvexctl re) and COMP_CWORD is 1.
    bash.start("bash", QStringList{"-c",
                                   "source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                   "COMP_CWORD=$(($# - 1)); _tarvexctl; "
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                   "bash", script.fileName()} +
                           typed.split(' '));
    QVERIFY(bash.waitForFinished(60000));
    QCOMPARE(bash.exitCode(), 0);
    QStringList got =
        QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Both lists are sorted, so only the set of offers matters, not the order the script produces
    // them in.
    got.sort();
    offered.sort();
    QCOMPARE(got, offered);
}

TARVEX_TEST_GUILESS_MAIN(TestCtlHelp)
#include "tst_ctlhelp.moc"
