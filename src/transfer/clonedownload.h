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

// The axes a download to the axis, or to all controllers, goes to.
QList<int> CloneDownloadAxes(int axis, bool allControllers);

// The target is one axis, or -65535 for all controllers at once; then no line
// gets an error check of its own. Comment and empty lines are not sent.
QList<DownloadEntry> BuildDownloadList(const QStringList &lines, int target, bool allControllers);

// Replays a clone file: each line goes to the target, is checked with "gne" and
// "ngsp" and is ticked when both answer "0". Runs on the GUI thread, letting
// events through between lines so that Stop works.
class CloneDownload {
public:
    // The target is the axis, or every controller at once when allControllers.
    CloneDownload(QStringList lines, int axis, bool allControllers, CloneDownloadDisplay display);

    // The tarvex defaults, the error clearing, then the lines.
    TransferEnd run();
    void stop() { stopAsked = true; }
    bool stopRequested() const { return stopAsked; }

    // After a completed run in all-controllers mode: the error state of every
    // present axis, counted; Stop ends it between axes.
    TransferEnd checkAllAxes();
    // Ticks the comment lines after the last clone line and takes over the
    // clone's scale factor.
    void finish();
    // Makes the downloaded parameters permanent ("nsave" to the target) and
    // gives the controller the time it takes.
    void saveInController() const;

    int errors() const { return errorCount; }
    // The file lines sent, in order, and those whose check reported an error. A
    // sent line neither failed nor confirmed got no answer to its check.
    const QList<int> &sentLines() const { return sent; }
    const QList<int> &failedLines() const { return failed; }
    // Ticked: its check reported no error (in all-controllers mode: it was sent).
    bool confirmed(int line) const { return ticked.contains(line); }
    int unconfirmedCount() const;

private:
    // The line's answer when the command table gives the command one.
    std::optional<Answer> send(const QString &line);
    void tick(int line, bool confirmedNow);
    void passDisplayTo(int line);
    bool sendTarvexDefaults();
    void countError();

    QStringList lines;
    int axis;
    bool allControllers;
    CloneDownloadDisplay display;
    int target;
    double scaleFactor;
    int selected = 0;
    int errorCount = 0;
    bool stopAsked = false;
    QList<int> sent;
    QList<int> failed;
    QSet<int> ticked;
};
