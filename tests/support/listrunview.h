#pragma once

#include "cmdlist/listexecutor.h"

#include <QStringList>
#include <functional>

// Stands in for the command-list window: records what the executor shows and
// answers the pause and delay dialogs as the test says.
struct RecordingListView : ListRunView {
    QStringList history;
    QList<int> selected;
    QList<MotionLamp> lamps;
    int buttonUpdates = 0;
    int positionsShown = 0;
    QList<int> delays;
    int pauses = 0;
    // true: the dialog answers Stop
    std::function<bool()> pauseAnswer = [] { return false; };
    std::function<bool(int)> delayAnswer = [](int) { return false; };

    void updateButtons() override { ++buttonUpdates; }
    void selectLine(int line) override { selected << line; }
    void showLoop(const QString &) override {}
    void addHistory(const QString &text) override { history << text; }
    void showMotion(MotionLamp lamp) override { lamps << lamp; }
    void showAxisPosition() override { ++positionsShown; }
    bool holdForPause() override {
        ++pauses;
        return pauseAnswer();
    }
    bool holdForDelay(int seconds) override {
        delays << seconds;
        return delayAnswer(seconds);
    }
};
