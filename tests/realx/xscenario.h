#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// A chain of steps, each of which waits for its condition and then acts once,
// looked at every few milliseconds from whatever event loop runs: the
// program's modal dialogs and nested waits included. A test starts the chain
// and then makes the call that blocks (a window's exec); the steps drive the
// windows from inside it with XDoLater.
//
// A chain that has not ended by its deadline saves a picture of the screen
// beside the test program and closes every pop-up and modal window, so that
// the blocking call returns and the test can report the step it stopped at
// instead of hanging.
class XScenario : public QObject {
public:
    XScenario &then(const QString &waitingFor, std::function<bool()> condition,
                    std::function<void()> action);
    // Starts the chain, makes the call that blocks and tells whether the chain
    // ended; stuckAt() says where it did not.
    bool runAround(const std::function<void()> &blockingCall, int timeoutMs);

    bool done() const { return next == steps.size(); }
    // What the chain waited for when it gave up, for the failure message.
    QString stuckAt() const;

private:
    struct Step {
        QString waitingFor;
        std::function<bool()> condition;
        std::function<void()> action;
    };
    void start(int timeoutMs);
    void look();
    void giveUp();

    QList<Step> steps;
    qsizetype next = 0;
    QString screenshot;
    QTimer poll;
    QTimer deadline;
};
