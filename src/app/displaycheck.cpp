/*
 * Predicts, before any QApplication exists, whether Qt will find a usable display, and words the
 * reason when it will not. candidatePlatforms rebuilds the platform list the way Qt picks it from
 * the command line and environment. xProblem and waylandProblem each check one platform through
 * the injected probes. DisplayProblem returns nothing as soon as one candidate passes; otherwise
 * it returns the first candidate's problem.
 */
#include "app/displaycheck.h"

namespace {

const QString WithoutWindow = QStringLiteral("run tarvexctl for work without a window");

// The value of a toolkit option given as "-name value" or "--name value", as Qt
// reads it; the last one counts.
QString toolkitOptionValue(const QStringList &arguments, const QString &name) {
    QString value;
    // The bound i + 1 < size keeps an option given last without a value from reading past the end,
    // and "--" ends the options; "-platform xcb --platform wayland" yields "wayland".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == '-' + name || arguments[i] == "--" + name)
            value = arguments[++i];
    }
    return value;
}

// The platforms Qt tries, in order: the one asked for (a list separated by ";" is
// tried in turn), or X and, in a Wayland session, Wayland. Options after ":" are
// the plugin's own.
QStringList candidatePlatforms(const QStringList &arguments,
                               const QProcessEnvironment &environment) {
    QString requested = toolkitOptionValue(arguments, "platform");
    if (requested.isEmpty())
        requested = environment.value("QT_QPA_PLATFORM");
    QStringList platforms;
    if (requested.isEmpty()) {
        platforms << "xcb";
        if (!environment.value("WAYLAND_DISPLAY").isEmpty() ||
            environment.value("XDG_SESSION_TYPE") == QLatin1String("wayland"))
            platforms << "wayland";
    } else {
        for (const QString &entry : requested.split(';', Qt::SkipEmptyParts))
            platforms << entry.section(':', 0, 0);
    }
    return platforms;
}

std::optional<QString> xProblem(const QStringList &arguments,
                                const QProcessEnvironment &environment,
                                const WindowSystemProbes &probes) {
    QString display = toolkitOptionValue(arguments, "display");
    // The -display option takes precedence over DISPLAY.
    if (display.isEmpty())
        display = environment.value("DISPLAY");
    if (display.isEmpty())
        return "no X display: set DISPLAY, or " + WithoutWindow;
    if (!probes.xDisplayOpens(display))
        return QStringLiteral("cannot open X display \"%1\": check DISPLAY and that the X "
                              "server runs, or %2")
            .arg(display, WithoutWindow);
    return std::nullopt;
}

std::optional<QString> waylandProblem(const QString &platform,
                                      const QProcessEnvironment &environment,
                                      const WindowSystemProbes &probes) {
    const QString useX = QStringLiteral("use X (QT_QPA_PLATFORM=xcb), or ") + WithoutWindow;
    // The plugin is checked first, so the compositor probe is asked only when the plugin exists.
    if (!probes.platformPluginInstalled(platform))
        return QStringLiteral("no Qt Wayland plugin \"%1\": install qt6-wayland, %2")
            .arg(platform, useX);
    if (!probes.waylandCompositorAnswers(environment))
        return "no Wayland display: start a Wayland session, " + useX;
    return std::nullopt;
}

} // namespace

std::optional<QString> DisplayProblem(const QStringList &arguments,
                                      const QProcessEnvironment &environment,
                                      const WindowSystemProbes &probes) {
    std::optional<QString> first;
    for (const QString &platform : candidatePlatforms(arguments, environment)) {
        std::optional<QString> problem;
        // Platforms other than xcb and wayland* leave problem empty and count as usable, so
        // "offscreen" returns nothing.
        if (platform == QLatin1String("xcb"))
            problem = xProblem(arguments, environment, probes);
        else if (platform.startsWith(QLatin1String("wayland")))
            problem = waylandProblem(platform, environment, probes);
        if (!problem)
            return std::nullopt;
        // Only the first failure's text is kept: in a Wayland session where both fail, the X
        // reason is reported.
        if (!first)
            first = problem;
    }
    // With no candidates, as for QT_QPA_PLATFORM=";", first stays empty and no problem is
    // reported.
    return first;
}
