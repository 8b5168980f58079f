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

std::optional<CommandLineAnswer> RefuseLeftoverArguments(const QStringList &arguments) {
    const Parsed parsed = parse(arguments);
    if (parsed.error.isEmpty())
        return std::nullopt;
    const QString name = programName(arguments);
    return CommandLineAnswer{UsageExitCode,
                             QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(name, parsed.error)};
}
