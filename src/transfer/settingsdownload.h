#pragma once

#include "transfer/transferend.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A settings file (an export) replayed to one axis. Only its command lines are
// sent: those that begin with a digit, "+", "-", "." or a double quote and hold
// no "#" anywhere ("###" marks a value the controller did not report).

// The line to send with "%" replaced by the axis text, or nothing.
std::optional<QString> SettingsCommandLine(const QString &line, const QString &axisText);
// The command lines of the file as they are written, "%" and all.
QStringList SettingsCommandLines(const QStringList &lines);

struct SettingsDownloadSteps {
    // Asked between lines; true ends the download.
    std::function<bool()> stopRequested;
    // After each command line: how many of them went out so far, of how many.
    std::function<void(int sent, int total)> progress;
};

// A line the controller did not confirm: its error check reported an error
// or got no answer.
struct UnconfirmedLine {
    int fileLine; // from 0
    QString sent;
    QString why; // "error reported" or "no answer to the check"
};

struct SettingsDownloadResult {
    TransferEnd end = TransferEnd::Completed;
    int sent = 0;
    QList<UnconfirmedLine> unconfirmed;
};

// "12 lines sent, 1 not confirmed.", and when it was stopped, that it was.
QString SettingsDownloadSummary(const SettingsDownloadResult &result);

// Clears the axis's errors, then sends every command line to it ("%" becomes
// the axis number) and checks the axis after each one, PollInterval apart; a
// line that left an error or a stack is followed by the clearing, so that the
// next line's check is its own.
SettingsDownloadResult DownloadSettings(const QStringList &lines, int axis,
                                        const SettingsDownloadSteps &steps);
