/*
 * Builds xdotool argument lists and runs xdotool as a child process, either waiting for it while
 * the program keeps handling events (XDo) or returning at once (XDoLater). The XInput builders
 * only return arguments that name the widget's top-level window by its X id, so nothing is sent
 * until a list reaches XDo or XDoLater, and several lists can be joined into one xdotool run.
 * Processes started by XDoLater are children of the application under one object name, so a post
 * routine can find them and wait for them before the application goes. FindXWindows finds windows
 * by exact title instead of by widget.
 */
#include "xinput.h"

#include "common/eventwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

namespace {
// xdotool itself takes milliseconds; a busy machine may hold it back for seconds.
constexpr int XdotoolTimeoutMs = 60000;
// How long XDo lets events be handled between two looks at whether xdotool has ended.
constexpr int PollMs = 10;
constexpr int TypeDelayMs = 20;
const QString LateInputName = QStringLiteral("lateInput");

// Always the top-level window's id, even for a child widget, so a command aimed at a button acts
// on its whole window.
QString windowId(const QWidget *widget) {
    return QString::number(widget->window()->winId());
}

// xdotool's sleep takes seconds, so 1500 ms becomes "1.500".
QString seconds(int milliseconds) {
    return QString::number(milliseconds / 1000.0, 'f', 3);
}

void startXdotool(QProcess &process, const QStringList &commands) {
    // xdotool's errors appear in the test's own output, while its standard output stays readable
    // by the caller.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("xdotool", commands);
}

// The title as a whole, in the extended regular expression xdotool matches with.
QString wholeTitle(const QString &title) {
    // Each of these characters gets a backslash so it matches itself; the title "a.b (1)" becomes
    // "^a\.b \(1\)$".
    const QString special = R"(\.[]()*+?{}|^$)";
    QString pattern = "^";
    for (const QChar c : title) {
        if (special.contains(c))
            pattern += '\\';
        pattern += c;
    }
    return pattern + '$';
}

// Input still on its way when the test ends is let finish before the
// application goes, and with it the window the input was meant for.
void finishLateInput() {
    // Only direct children of the application with the late-input name are waited for, each for up
    // to the xdotool timeout.
    for (QProcess *process : QCoreApplication::instance()->findChildren<QProcess *>(
             LateInputName, Qt::FindDirectChildrenOnly))
        process->waitForFinished(XdotoolTimeoutMs);
}
} // namespace

namespace XInput {
QStringList activate(const QWidget *widget) {
    return {"windowactivate", "--sync", windowId(widget)};
}

QStringList minimise(const QWidget *widget) {
    return {"windowminimize", "--sync", windowId(widget)};
}

QStringList resize(const QWidget *widget, int width, int height) {
    return {"windowsize", windowId(widget), QString::number(width), QString::number(height)};
}

QStringList resizeTo(const QWidget *widget, int width, int height) {
    return {"windowsize", "--sync", windowId(widget), QString::number(width),
            QString::number(height)};
}

QStringList click(const QWidget *widget) {
    // A layout still to be done would move the widget after the pointer went.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // mapToGlobal gives screen coordinates, which mousemove expects; --sync waits until the
    // pointer is there before the click.
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return {"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y()),
            "click",     "1"};
}

QStringList key(const QString &name) {
    return {"key", "--clearmodifiers", name};
}

QStringList hold(const QString &name, int milliseconds) {
    return {"keydown", name, "sleep", seconds(milliseconds), "keyup", name};
}

QStringList type(const QString &text) {
    return {"type", "--delay", QString::number(TypeDelayMs), text};
}
} // namespace XInput

QString RealXUnavailable() {
    return qEnvironmentVariable("TARVEX_REALX_UNAVAILABLE");
}

bool OnRealX() {
    return QGuiApplication::platformName() == "xcb";
}

bool XDo(const QStringList &commands) {
    QProcess process;
    startXdotool(process, commands);
    const QDeadlineTimer deadline(XdotoolTimeoutMs);
    // Handling events while waiting, instead of blocking in waitForFinished, lets the program's
    // windows answer the input xdotool is sending.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        WaitProcessingEvents(PollMs);
    // Past the deadline the process is killed and reaped, and the call reports failure.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void XDoLater(const QStringList &commands) {
    // A function-local static is set up only once, so the post routine is registered once however
    // often input is sent late.
    static const bool reaping = [] {
        qAddPostRoutine(finishLateInput);
        return true;
    }();
    Q_UNUSED(reaping);
    // Parented to the application so finishLateInput finds it; it deletes itself once xdotool has
    // finished.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setObjectName(LateInputName);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    startXdotool(*process, commands);
}

QStringList FindXWindows(const QString &title) {
    QProcess search;
    search.start("xdotool", {"search", "--name", wholeTitle(title)});
    if (!search.waitForFinished(XdotoolTimeoutMs))
        return {};
    // xdotool prints one window id per line; empty lines are dropped, so no match gives an empty
    // list.
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
