#pragma once

#include "link/linkoperation.h"

#include <QString>
#include <QStringList>
#include <optional>

class QEventLoop;

// What the executor shows while a list runs. The command-list window draws it;
// tests record it.
enum class MotionLamp { Idle, Busy, NoReply };

class ListRunView {
public:
    virtual ~ListRunView() = default;
    virtual void updateButtons() = 0;
    virtual void selectLine(int line) = 0;
    virtual void showLoop(const QString &text) = 0;
    virtual void addHistory(const QString &text) = 0;
    virtual void showMotion(MotionLamp lamp) = 0;
    virtual void showAxisPosition() = 0;
    // The pause and delay dialogs; true when the operator chose to stop the list.
    virtual bool holdForPause() = 0;
    virtual bool holdForDelay(int seconds) = 0;
    // A query of the line got no answer, or its position read-out no valid
    // position; the run goes on.
    virtual void lineFailed(int /*line*/, const QString & /*why*/) {}
};

// The executor's state: all false and 0 at creation, the loop count 1.
struct ListRunState {
    bool running = false;
    bool paused = false;
    bool stopRequested = false;
    bool allIdle = false;
    // Previous, Next or Bottom moved the current line during the run, so the line
    // in progress must not advance it again.
    bool jumped = false;
    // A random move runs until the operator presses Next or Stop.
    bool randomWait = false;
    int currentLine = 0;
    int loopCount = 1;
    int loopCounter = 0; // passes completed in this run
};

inline const QString ConnectionLostLine = QStringLiteral("Connection lost: the list is stopped");
inline const QString NoStatusLine =
    QStringLiteral("No status from the controllers: the list is stopped");
// The operator's stop answer in the pause and delay dialogs.
inline const QString PauseCancelledLine = QStringLiteral("Pause cancelled: the list is stopped");
inline const QString DelayStoppedLine = QStringLiteral("Delay stopped: the list is stopped");
// Why Start did nothing with a loop count below 1.
QString NoPassLine(int loopCount);

// How long Stop waits for a readable status word before it gives up on the axes.
constexpr int StopSilenceMs = 5000;

// Runs a command list on the GUI thread: each line is sent, then every present
// axis is polled until it reports idle, so each line starts when the motion of the
// previous one has ended. The operator's buttons call the public actions from
// inside the run (the waits let events through) and steer it through the state.
class ListExecutor {
public:
    explicit ListExecutor(ListRunView &shownOn) : view(shownOn) {}
    ListExecutor(const ListExecutor &) = delete;
    ListExecutor &operator=(const ListExecutor &) = delete;

    // The list with the end marker as its last line.
    QStringList lines;
    ListRunState state;

    int lastLine() const { return int(lines.size()) - 1; }
    QString loopText() const;

    void start(int selectedLine);
    void pause();
    void stop();
    void top();
    void previous();
    void next();
    void bottom();
    // Close and the window's close box: the run ends after the line in progress.
    void close();
    // The run holds the link from Start until its loop has really ended, also
    // after Stop; a Start meanwhile is refused.
    bool holdsLink() const { return runHold.has_value(); }
    // A click into the list: during a run the selection snaps back.
    void clickLine(int selectedLine);

    // Asks every present axis for its status; sets state.allIdle.
    void pollAllIdle();

private:
    void runList();
    void executeCurrentLine();
    void sendToControllers(const QString &text);
    void waitForAxes(bool noWait);
    void holdLocalCommands();
    void waitMilliseconds(int milliseconds);
    void readPosition(const QString &line);
    QString rawLine() const { return lines.value(state.currentLine); }
    void moveTo(int line, bool jump);
    void endAsStopped();
    bool endIfLinkLost();

    ListRunView &view;
    std::optional<OperationHold> runHold;
    bool lastPollAnswered = false;
    QEventLoop *delayLoop = nullptr;
};
