#include "minimise.h"
#include "xinput.h"

#include <QTest>
#include <QWidget>

namespace {
constexpr int Tries = 3;
constexpr int WaitMs = 5000;
} // namespace

// The window manager iconifies the window and maps it again when it is
// activated, as a click on its task-bar entry does. A window the manager has
// not taken over yet ignores the request, which a busy machine makes likely
// just after a dialog opened: it is asked again.
void MinimiseAndRestore(QWidget *window) {
    QVERIFY(QTest::qWaitForWindowExposed(window, WaitMs));
    for (int attempt = 0; attempt < Tries; ++attempt) {
        QVERIFY(XDo(XInput::minimise(window)));
        if (QTest::qWaitFor([window] { return window->isMinimized(); }, WaitMs))
            break;
    }
    QVERIFY(window->isMinimized());
    QVERIFY(XDo(XInput::activate(window)));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized() && window->isVisible(), 2 * WaitMs);
}

void RequireMinimising() {
    REQUIRE_REAL_X();
}
