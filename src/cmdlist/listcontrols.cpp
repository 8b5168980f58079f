#include "cmdlist/listexecutor.h"

#include "common/eventwait.h"
#include "link/exchange.h"
#include "link/link.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr int ControlRoundMs = 25;
} // namespace

QString NoPassLine(int loopCount) {
    return QString("Not started: a loop count of %1 runs no pass; enter 1 or more under Redo")
        .arg(loopCount);
}

// A run starts at the selected line and counts its passes from 0 again. Start
// while paused goes on with the run that holds the link; any other Start is
// refused while something holds it, so no run ever starts inside another. A
// loop count that runs no pass is refused, and the history says why.
void ListExecutor::start(int selectedLine) {
    if (state.currentLine == lastLine() || (state.running && !state.paused))
        return;
    if (state.paused) {
        state.paused = false;
        return;
    }
    if (state.loopCount < 1) {
        view.addHistory(NoPassLine(state.loopCount));
        return;
    }
    auto taken = TakeLink(QStringLiteral("command list"));
    if (!taken)
        return;
    runHold = std::move(taken);
    state.currentLine = qBound(0, selectedLine, lastLine());
    state.running = true;
    state.stopRequested = false;
    // A jump made before the start must not hold the first line back, or it
    // would run twice.
    state.jumped = false;
    view.updateButtons();
    QCoreApplication::processEvents();
    runList();
    runHold.reset();
    view.updateButtons();
}

// The run loop sits below this loop and goes on only when Start clears paused.
void ListExecutor::pause() {
    if (!state.running || state.paused)
        return;
    state.paused = true;
    view.updateButtons();
    while (state.paused) {
        pollAllIdle();
        if (endIfLinkLost())
            break;
        WaitProcessingEvents(ControlRoundMs);
        QCoreApplication::processEvents();
        if (state.stopRequested)
            break;
    }
    view.updateButtons();
}

// Waits until the axes are at rest, unless the link is gone or no axis has
// answered for StopSilenceMs: a silent controller must not hold the window.
// Outside a run the wait is work of its own and needs the link.
void ListExecutor::stop() {
    SendStopCharacter();
    endAsStopped();
    std::optional<OperationHold> ownHold;
    if (!runHold)
        ownHold = TakeLink(QStringLiteral("command list stop"));
    if (!runHold && !ownHold) {
        view.updateButtons();
        return;
    }
    QElapsedTimer silence;
    silence.start();
    for (;;) {
        WaitProcessingEvents(ControlRoundMs);
        pollAllIdle();
        if (state.allIdle)
            break;
        if (LinkUnusable()) {
            view.addHistory(ConnectionLostLine);
            break;
        }
        if (lastPollAnswered) {
            silence.restart();
        } else if (silence.hasExpired(StopSilenceMs)) {
            view.addHistory(NoStatusLine);
            break;
        }
    }
    view.updateButtons();
}

void ListExecutor::close() {
    SendStopCharacter();
    endAsStopped();
}

void ListExecutor::top() {
    state.loopCounter = 0;
    moveTo(0, false);
}

void ListExecutor::previous() {
    moveTo(state.currentLine - 1, true);
}

// Next ends a random move: the axes stop and the list goes on.
void ListExecutor::next() {
    if (rawLine().contains("nrandmove")) {
        SendStopCharacter();
        state.randomWait = false;
    }
    moveTo(state.currentLine + 1, true);
}

void ListExecutor::bottom() {
    moveTo(lastLine(), true);
}

void ListExecutor::moveTo(int line, bool jump) {
    state.currentLine = qBound(0, line, lastLine());
    if (jump)
        state.jumped = true;
    view.selectLine(state.currentLine);
    view.updateButtons();
}

void ListExecutor::clickLine(int selectedLine) {
    if (state.running)
        view.selectLine(state.currentLine);
    else
        state.currentLine = qBound(0, selectedLine, lastLine());
    view.updateButtons();
}
