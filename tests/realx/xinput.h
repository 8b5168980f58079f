#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Real keyboard and mouse input for tests that run through xrun.sh: xdotool
// sends it to the X server as a keyboard and a mouse would (XTEST), so it
// reaches the windows the way an operator's does, auto-repeat, focus, window
// manager and all, instead of as events made inside the program.
//
// The commands below are xdotool arguments; chain several into one call, for
// example XDo(XInput::activate(f_speedmode) + XInput::hold("Right", 1500)).
namespace XInput {
// Raises and focuses the widget's window through the window manager, and
// waits until it has the focus. Also brings a minimised window back.
QStringList activate(const QWidget *widget);
// Minimises the widget's window through the window manager.
QStringList minimise(const QWidget *widget);
// Asks the window manager to give the widget's window this size; it may refuse
// (a minimum size), so nothing is waited for.
QStringList resize(const QWidget *widget, int width, int height);
// The same, waiting until the window has the size: only for a size it may take.
QStringList resizeTo(const QWidget *widget, int width, int height);
// Moves the pointer to the middle of the widget and clicks the left button.
QStringList click(const QWidget *widget);
// Presses and releases one key, named as X names it ("Return", "Escape", "ctrl+a").
QStringList key(const QString &name);
// Holds the key down for the time; the X server's auto-repeat runs meanwhile.
QStringList hold(const QString &name, int milliseconds);
// Types the text key by key. xdotool takes every argument after it as text,
// so it ends a chain.
QStringList type(const QString &text);
} // namespace XInput

// Why the real-X tests cannot run here (xrun.sh found no X tools), or empty.
QString RealXUnavailable();
// True when the program shows its windows on an X server.
bool OnRealX();

// Skips the test when the X tools are not installed, and fails it when it was
// not started through xrun.sh on an X server.
#define REQUIRE_REAL_X()                                                                           \
    do {                                                                                           \
        if (const QString why = RealXUnavailable(); !why.isEmpty())                                \
            QSKIP(qPrintable("no real X input: " + why));                                          \
        if (!OnRealX())                                                                            \
            QFAIL("needs an X server: run it through tests/realx/xrun.sh");                        \
    } while (false)

// Runs xdotool and waits for it while the program goes on handling events;
// false when it failed or did not end within a generous bound.
bool XDo(const QStringList &commands);
// Starts xdotool and returns at once: for input that opens a modal dialog,
// whose loop only a later step can end (see XScenario).
void XDoLater(const QStringList &commands);

// The X windows whose title is exactly the text, for windows of another
// process (a started tarvexterm); a window of this program is reached through
// its widget.
QStringList FindXWindows(const QString &title);
