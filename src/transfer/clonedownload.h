#pragma once

#include "link/exchange.h"
#include "transfer/transferend.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// How the download shows its progress on the lines of the clone file.
struct CloneDownloadDisplay {
    std::function<void(int line)> select; // select, scroll to, move the progress to
    std::function<void(int line, bool ticked)> tick;
    std::function<void(int errors)> showErrors;
};

// One line of the download's command list.
struct DownloadEntry {
    enum class Kind { CloneLine, ErrorQuery, StackQuery, Clear };
    Kind kind;
    QString line; // as sent: "%" replaced by the target
    int fileLine; // index of the clone line in the file
    bool active;  // the "nclear" entry only after a stack left behind
};

// The lines a download sends, as the file writes them: all but comment and empty lines.
QStringList CloneCommandLines(const QStringList &lines);

// The axes a download to the current axis, or to all controllers, goes to.
QList<int> CloneDownloadAxes(bool allControllers);

// The target is one axis, or -65535 for all controllers at once; then no line
// gets an error check of its own. Comment and empty lines are not sent.
QList<DownloadEntry> BuildDownloadList(const QStringList &lines, int target, bool allControllers);

// Replays a clone file: each line goes to the target, is checked with "gne" and
// "ngsp" and is ticked when both answer "0". Runs on the GUI thread, letting
// events through between lines so that Stop works.
class CloneDownload {
public:
    CloneDownload(QStringList lines, bool allControllers, CloneDownloadDisplay display);

    // The tarvex defaults, the error clearing, then the lines.
    TransferEnd Run();
    void Stop() { stopRequested = true; }
    bool StopRequested() const { return stopRequested; }

    // After a completed run in all-controllers mode: the error state of every
    // present axis, counted; Stop ends it between axes.
    TransferEnd CheckAllAxes();
    // Ticks the comment lines after the last clone line and takes over the
    // clone's scale factor.
    void Finish();
    // Makes the downloaded parameters permanent ("nsave" to the target) and
    // gives the controller the time it takes.
    void SaveInController() const;

    int Errors() const { return errorCount; }
    // The file lines sent, in order, and those whose check reported an error. A
    // sent line neither failed nor confirmed got no answer to its check.
    const QList<int> &SentLines() const { return sentLines; }
    const QList<int> &FailedLines() const { return failedLines; }
    // Ticked: its check reported no error (in all-controllers mode: it was sent).
    bool Confirmed(int line) const { return confirmed.contains(line); }
    int UnconfirmedCount() const;

private:
    // The line's answer when the command table gives the command one.
    std::optional<Answer> send(const QString &line);
    void tick(int line, bool ticked);
    void passDisplayTo(int line);
    bool sendTarvexDefaults();
    void countError();

    QStringList lines;
    bool allControllers;
    CloneDownloadDisplay display;
    int target;
    double scaleFactor;
    int selected = 0;
    int errorCount = 0;
    bool stopRequested = false;
    QList<int> sentLines;
    QList<int> failedLines;
    QSet<int> confirmed;
};
