#include "xscenario.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int LookEveryMs = 10;
} // namespace

XScenario &XScenario::then(const QString &waitingFor, std::function<bool()> condition,
                           std::function<void()> action) {
    steps << Step{waitingFor, std::move(condition), std::move(action)};
    return *this;
}

bool XScenario::runAround(const std::function<void()> &blockingCall, int timeoutMs) {
    start(timeoutMs);
    blockingCall();
    return done();
}

void XScenario::start(int timeoutMs) {
    connect(&poll, &QTimer::timeout, this, &XScenario::look);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &XScenario::giveUp);
    poll.start(LookEveryMs);
    deadline.start(timeoutMs);
}

// One step per look: an action may open a window that the next condition
// must first see.
void XScenario::look() {
    if (done() || !steps[next].condition())
        return;
    const Step &step = steps[next++];
    if (done()) {
        poll.stop();
        deadline.stop();
    }
    step.action();
}

QString XScenario::stuckAt() const {
    if (done())
        return {};
    QString failure = "gave up waiting for: " + steps[next].waitingFor;
    if (!screenshot.isEmpty())
        failure += " (the screen then: " + screenshot + ')';
    return failure;
}

void XScenario::giveUp() {
    poll.stop();
    // What the operator would have seen, for whoever reads the failure.
    screenshot = QCoreApplication::applicationFilePath() + "-gave-up.png";
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(screenshot))
        screenshot.clear();
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Each close ends one modal loop; the caller's call returns once the last one has.
    for (QWidget *modal = QApplication::activeModalWidget(); modal;) {
        modal->close();
        QWidget *after = QApplication::activeModalWidget();
        modal = after == modal ? nullptr : after;
    }
}
