#include "app/programoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString Description = QStringLiteral(
    "Terminal and configuration tool for stepper-motor controllers on a serial line or TCP.\n"
    "Started without options it opens its main window; settings, controller data and\n"
    "saved files are found in the directory it is started in.");

struct Parsed {
    bool understood = false;
    bool help = false;
    bool version = false;
    QString error;
};

// What Qt's application objects and its X11 platform take out of the command
// line for themselves. "-style=fusion" gives the value in the same word.
const QStringList ToolkitOptionsWithValue{"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowtitle",
                                          "title",
                                          "qwindowicon",
                                          "icon",
                                          "session",
                                          "display",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger"};
const QStringList ToolkitFlags{"reverse", "testability", "nograb", "dograb",
                               "sync",    "widgetcount", "qdevel", "qdebug"};

// Qt reads its options with one dash or two; anything else is no option of its.
QString toolkitOptionName(const QString &argument) {
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith('-'))
        return argument.mid(1);
    return QString();
}

QString programName(const QStringList &arguments) {
    return arguments.isEmpty() ? QStringLiteral("tarvexterm")
                               : QFileInfo(arguments.first()).fileName();
}

// Long-option mode keeps toolkit options such as "-reverse" from reading as a
// cluster of short ones that happens to hold "v".
Parsed parse(const QStringList &arguments, QString *helpText = nullptr) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Description);
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(version);

    Parsed parsed;
    parsed.understood = parser.parse(arguments);
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    if (!parsed.understood)
        parsed.error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        parsed.error = QStringLiteral("Unexpected argument '%1'.")
                           .arg(parser.positionalArguments().constFirst());
    if (helpText) {
        // Qt names the program by the path it was started from, or not at all
        // before an application object exists; operators know it by its name.
        *helpText = parser.helpText();
        helpText->replace(0, helpText->indexOf('\n'),
                          QStringLiteral("Usage: %1 [options]").arg(programName(arguments)));
    }
    return parsed;
}

} // namespace

std::optional<CommandLineAnswer> AnswerInformationRequest(const QStringList &arguments) {
    QString helpText;
    const Parsed parsed = parse(arguments, &helpText);
    if (parsed.help)
        return CommandLineAnswer{0, helpText};
    if (parsed.version)
        return CommandLineAnswer{0, QCoreApplication::applicationName() + ' ' +
                                        QCoreApplication::applicationVersion() + '\n'};
    return std::nullopt;
}

std::optional<CommandLineAnswer> RefuseUnknownArguments(const QStringList &arguments) {
    const Parsed parsed = parse(WithoutToolkitOptions(arguments));
    if (parsed.error.isEmpty())
        return std::nullopt;
    const QString name = programName(arguments);
    return CommandLineAnswer{
        UsageExitCode,
        QStringLiteral("%1: %2\nUsage: %1 [options]\nTry '%1 --help'.\n").arg(name, parsed.error)};
}

QStringList WithoutToolkitOptions(const QStringList &arguments) {
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        const QString name = toolkitOptionName(argument);
        if (ToolkitFlags.contains(name) ||
            ToolkitOptionsWithValue.contains(name.section('=', 0, 0)))
            i += ToolkitOptionsWithValue.contains(name) ? 1 : 0; // the value goes with it
        else
            kept << argument;
    }
    return kept;
}
