#include "cmdlist/listexecutor.h"

#include "cmdlist/listlanguage.h"
#include "common/eventwait.h"
#include "link/commandline.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "poll/allidle.h"
#include "poll/pollsteps.h"
#include "units/unitstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace {
// Lets a line just sent reach the controllers before they are asked about it.
constexpr int SettleMs = 20;
// How often a millisecond delay looks at the link while it waits.
constexpr int LinkCheckMs = 100;

void letEventsRun() {
    QCoreApplication::processEvents();
}
} // namespace

QString ListExecutor::loopText() const {
    return QString("Loop %1 of %2").arg(state.loopCounter + 1).arg(state.loopCount);
}

void ListExecutor::runList() {
    state.loopCounter = 0;
    state.running = true;
    state.randomWait = false;
    while (state.loopCounter < state.loopCount && !state.stopRequested) {
        view.updateButtons();
        view.showLoop(loopText());
        while (state.currentLine < lastLine() && !state.stopRequested) {
            executeCurrentLine();
            if (!state.stopRequested && !state.jumped)
                ++state.currentLine;
            if (state.stopRequested)
                state.currentLine = lastLine();
            if (state.currentLine >= 0 && state.currentLine <= lastLine())
                view.selectLine(state.currentLine);
            view.updateButtons();
            state.jumped = false;
        }
        ++state.loopCounter;
        if (state.loopCounter == state.loopCount || state.stopRequested) {
            state.running = false;
        } else {
            state.currentLine = 0;
            view.selectLine(0);
        }
        view.updateButtons();
    }
    // A loop count of 0 or less runs no pass; the run must still end.
    state.running = false;
    view.updateButtons();
}

void ListExecutor::executeCurrentLine() {
    bool noWait = false;
    if (const auto line = LineToSend(rawLine())) {
        noWait = line->noWait;
        view.addHistory(line->text);
        if (!line->local && !state.stopRequested)
            sendToControllers(line->text);
    }
    if (rawLine().contains("nrandmove") && !state.stopRequested) {
        view.updateButtons();
        state.randomWait = true;
    }
    waitForAxes(noWait);
    holdLocalCommands();
}

// A query to a group gets no answer, so it is not sent at all.
void ListExecutor::sendToControllers(const QString &text) {
    if (!Link.Connected)
        return;
    const int replyLines = ReplyLinesOf(CommandTable, text);
    if (replyLines <= 0) {
        Send(text, QString(), 0);
        return;
    }
    if (text.contains('-'))
        return;
    const Answer answer = Query(text, QString(), 0);
    if (!answer) {
        view.addHistory("  " + MissingReplyText(answer));
        view.lineFailed(state.currentLine, answer.describe());
    } else if (!answer.text().isEmpty()) {
        view.addHistory("  " + answer.text());
    }
}

// The wait runs at least one round, also for a no-wait line, so the display
// follows every line.
void ListExecutor::waitForAxes(bool noWait) {
    WaitProcessingEvents(SettleMs);
    if (!noWait)
        pollAllIdle();
    for (;;) {
        if (endIfLinkLost())
            return;
        letEventsRun();
        WaitProcessingEvents(Link.PollInterval);
        pollAllIdle();
        if ((state.allIdle && !state.randomWait) || state.stopRequested || noWait)
            break;
    }
    endIfLinkLost();
}

// The local words are looked for in comments too, so "# pause here" pauses.
void ListExecutor::holdLocalCommands() {
    const auto answer = [this](bool stopList, const QString &stoppedLine) {
        state.stopRequested = stopList;
        if (stopList) {
            SendStopCharacter();
            view.addHistory(stoppedLine);
        }
        endIfLinkLost();
    };
    if (!state.stopRequested && rawLine().contains("pause"))
        answer(view.holdForPause(), PauseCancelledLine);
    if (!state.stopRequested && rawLine().contains("delay "))
        answer(view.holdForDelay(NumberAfterFirstSpace(rawLine()).value_or(0)), DelayStoppedLine);
    if (!state.stopRequested && rawLine().contains("delay_ms "))
        waitMilliseconds(NumberAfterFirstSpace(rawLine()).value_or(0));
    if (!state.stopRequested && rawLine().contains("readpos "))
        readPosition(rawLine());
}

// Waits in the event loop, not in a spin: Stop quits the wait at once.
void ListExecutor::waitMilliseconds(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!state.stopRequested && !endIfLinkLost()) {
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            break;
        QEventLoop loop;
        QTimer::singleShot(int(qMin<qint64>(left, LinkCheckMs)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        QEventLoop *outer = std::exchange(delayLoop, &loop);
        loop.exec();
        delayLoop = outer;
    }
}

void ListExecutor::readPosition(const QString &line) {
    const auto axis = NumberAfterFirstSpace(line);
    if (!axis || *axis < 1 || *axis > MaxAxis || !Link.AxisPresent[*axis] || !Link.Connected)
        return;
    const PositionReading reading = PollPosition(*axis);
    view.addHistory(reading.valid ? "  " + reading.text + Units.UnitName[*axis]
                                  : QStringLiteral(" ERROR!"));
    if (!reading.valid)
        view.lineFailed(state.currentLine, "no valid position");
}

// A disconnected link cannot be asked; what it would return is an old reply.
void ListExecutor::pollAllIdle() {
    if (!Link.Connected) {
        state.allIdle = true;
        lastPollAnswered = false;
        view.showMotion(MotionLamp::NoReply);
        return;
    }
    const IdleSurvey survey =
        SurveyAxesIdle(letEventsRun, [] { WaitProcessingEvents(Link.PollInterval); });
    state.allIdle = survey.allIdle;
    lastPollAnswered = survey.anyAnswer;
    if (state.allIdle && state.paused)
        view.updateButtons();
    if (!survey.lastReadable) {
        view.showMotion(MotionLamp::NoReply);
        return;
    }
    view.showMotion(state.allIdle ? MotionLamp::Idle : MotionLamp::Busy);
    view.showAxisPosition();
    WaitProcessingEvents(Link.PollInterval);
}

void ListExecutor::endAsStopped() {
    state.stopRequested = true;
    state.running = false;
    state.paused = false;
    state.randomWait = false;
    state.currentLine = lastLine();
    if (delayLoop)
        delayLoop->quit();
}

// No wait of a run goes on without the controllers: the run ends as after Stop.
bool ListExecutor::endIfLinkLost() {
    if (!state.running || !LinkUnusable())
        return false;
    SendStopCharacter();
    view.addHistory(ConnectionLostLine);
    endAsStopped();
    view.updateButtons();
    return true;
}
