#pragma once

#include <QPointer>
#include <functional>

class QWidget;

// The main window, parent of every other window. The program's entry names it
// right after making it.
QWidget *MainWindowParent();
void SetMainWindowParent(QWidget *window);

template <class Window> Window *MadeUnderMainWindow() {
    return new Window(MainWindowParent());
}

// Most runs open few of the program's windows, so each is made the first time
// the program reaches for it and the start pays for the main window alone.
// The holder reads like the window pointer it stands for.
template <class Window> class WindowOnDemand {
public:
    using Maker = Window *(*)();
    explicit WindowOnDemand(Maker make) : maker(make) {}
    WindowOnDemand(const WindowOnDemand &) = delete;
    WindowOnDemand &operator=(const WindowOnDemand &) = delete;

    Window *get() {
        if (!window) {
            window = maker();
            if (whenMade)
                whenMade(window);
        }
        return window;
    }
    // Whoever listens to the window's signals hooks in here, so the window's own
    // folder need not know its listener.
    void setWhenMade(std::function<void(Window *)> hook) { whenMade = std::move(hook); }
    Window *operator->() { return get(); }
    Window &operator*() { return *get(); }
    operator Window *() { return get(); }

    // For the checks that must not make the window: null until it is made.
    Window *ifMade() const { return window; }

private:
    Maker maker;
    std::function<void(Window *)> whenMade;
    // Deleting the main window deletes this one with it; the next reach makes it anew.
    QPointer<Window> window;
};
