#pragma once

#include "link/controllertype.h"
#include "transfer/transferend.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ReadOutSteps {
    std::function<void(const QString &line)> show;
    // Asked before each command; true ends the reading after the one in progress.
    std::function<bool()> stopRequested;
};

struct ReadOutResult {
    TransferEnd end = TransferEnd::Completed;
    // The commands that got no answer; each shows NotReportedMark and why: "### no answer".
    int unanswered = 0;
};

// The axis the read commands go to, and the one whose errors are cleared
// around the reading and logged beside each reply: the read-out window reads
// the axis it shows and clears the main window's.
struct ReadOutAxes {
    int read;
    int checked;
};

// Sends every entry of the read list to the axis ("#" becomes its number) and
// shows each command with its reply below it, PollInterval apart, between an
// error clearing before and after.
ReadOutResult ReadOut(const QStringList &readList, const ReadOutAxes &axes,
                      const ReadOutSteps &steps);

// Asked before a read-out with unanswered commands is saved.
QString ReadOutUnansweredQuestion(int unanswered);

// The serial number for the name of a saved read-out: the reply shown after the
// first line that mentions "serial" (none when it went unanswered), or the one
// the program reads at connect for types that have it; the axis is added where
// the number alone does not tell the axis (ControllerTraits::serialNeedsAxis).
QString ReadOutSerial(const QStringList &shown, const ControllerTraits &type,
                      const QString &linkSerial, int axis);
