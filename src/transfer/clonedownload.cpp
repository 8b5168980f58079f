/*
 * Replays a clone file to one axis or to every controller at once. BuildDownloadList turns each
 * line that is neither a comment nor empty into a clone-line entry; for a single axis, a "gne"
 * query, an "ngsp" query and an inactive "nclear" follow each one. run walks that list, sends the
 * active entries and uses the two check replies to tick or fail the file line in use, filling
 * sent, failed and ticked. The display follows through selected, which passDisplayTo and finish
 * share.
 */
#include "transfer/clonedownload.h"

#include "common/eventwait.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/clonefile.h"
#include "transfer/transferend.h"
#include "units/unitstate.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
constexpr int AllControllers = -65535;
constexpr int DefaultsPauseMs = 25;
constexpr int ItemPassMs = 50;
constexpr int CheckResultMs = 500;
// The controller takes this long to store its parameters.
constexpr int SaveSettleMs = 175;

// Comment lines (header, section titles, lines marked in error) and the empty
// lines of a hand-edited file are passed over, never sent.
bool passedOver(const QString &line) {
    return line.startsWith('#') || line.trimmed().isEmpty();
}

// A check's reply; empty when none came, which neither ticks nor counts its line.
QString replyOf(const std::optional<Answer> &answer) {
    return answer && *answer ? answer->text().trimmed() : QString();
}
} // namespace

QStringList CloneCommandLines(const QStringList &lines) {
    QStringList commands;
    for (const QString &line : lines) {
        if (!passedOver(line))
            commands << line;
    }
    return commands;
}

QList<int> CloneDownloadAxes(int axis, bool allControllers) {
    QList<int> axes;
    for (int candidate = 1; candidate <= MaxAxis; ++candidate) {
        if (allControllers ? Link.AxisPresent[candidate] : candidate == axis)
            axes << candidate;
    }
    return axes;
}

QList<DownloadEntry> BuildDownloadList(const QStringList &lines, int target, bool allControllers) {
    using Kind = DownloadEntry::Kind;
    const QString axis = QString::number(target);
    QList<DownloadEntry> entries;
    for (int k = 0; k < lines.size(); ++k) {
        if (passedOver(lines[k]))
            continue;
        // The target's number replaces "%"; in all-controllers mode that is "-65535". k is the
        // file index, not the entry index.
        entries.append({Kind::CloneLine, QString(lines[k]).replace('%', axis), k, true});
        if (allControllers)
            continue;
        entries.append({Kind::ErrorQuery, axis + " gne", k, true});
        entries.append({Kind::StackQuery, axis + " ngsp", k, true});
        // The clear starts off; run switches it on only when the stack query before it reports
        // something other than "0".
        entries.append({Kind::Clear, axis + " nclear", k, false});
    }
    return entries;
}

CloneDownload::CloneDownload(QStringList fileLines, int toAxis, bool all,
                             CloneDownloadDisplay shown)
    : lines(std::move(fileLines)), axis(toAxis), allControllers(all), display(std::move(shown)),
      target(all ? AllControllers : toAxis),
      scaleFactor(CloneScaleFactor(lines, Link.Controller.traits)) {}

TransferEnd CloneDownload::run() {
    using Kind = DownloadEntry::Kind;
    // The defaults go out only for controllers whose traits ask for them; a link lost there ends
    // the run before any line is sent.
    if (Link.Controller.traits.cloneDefaults && !sendTarvexDefaults())
        return TransferEnd::LinkLost;
    display.showErrors(errorCount);
    // Every line starts unticked, so ticks left by an earlier run do not show as confirmed.
    for (int k = 0; k < lines.size(); ++k)
        display.tick(k, false);
    QList<DownloadEntry> entries = BuildDownloadList(lines, target, allControllers);
    display.select(0);
    for (int checked : CloneDownloadAxes(axis, allControllers))
        (void)Query(QString(), "gne", checked);
    Send(QString(), "nclear", target);
    if (LinkUnusable())
        return TransferEnd::LinkLost;

    int current = 0;
    QString errorReply, stackReply;
    for (qsizetype p = 0; !stopAsked && p < entries.size(); ++p) {
        // Inactive entries are skipped. If the last entry is inactive, the loop rests on it, and
        // the active check below keeps it from being sent.
        while (!entries[p].active && p + 1 < entries.size())
            ++p;
        const DownloadEntry &entry = entries[p];
        if (entry.kind == Kind::CloneLine) {
            current = entry.fileLine;
            // The replies are reset at each clone line so that a check of the line before cannot
            // judge this one.
            errorReply.clear();
            stackReply.clear();
            passDisplayTo(current);
            // Stop is pressed while the display moves; the line it reached
            // must not go out after it.
            if (stopAsked)
                break;
        }
        std::optional<Answer> answer;
        // A line with "#" anywhere in it stays in the list but is never sent and never enters
        // sent.
        if (entry.active && !entry.line.contains('#')) {
            answer = send(entry.line);
            if (LinkUnusable())
                return TransferEnd::LinkLost;
            if (entry.kind == Kind::CloneLine)
                sent << current;
        }
        if (entry.kind == Kind::ErrorQuery)
            errorReply = replyOf(answer);
        if (entry.kind == Kind::StackQuery) {
            stackReply = replyOf(answer);
            // An empty reply also differs from "0", so a check that got no answer is followed by a
            // clear as well.
            if (stackReply != "0" && p + 1 < entries.size())
                entries[p + 1].active = true;
        }
        // A line is clean only when both replies are exactly "0". In all-controllers mode there
        // are no checks, so each line is ticked as it passes.
        const bool clean = errorReply == "0" && stackReply == "0";
        if (clean || allControllers)
            tick(current, true);
        // A verdict waits until both replies are in. Example: "0" and "2" untick the line, count
        // an error and add it to failed. Clearing the replies keeps the following clear entry from
        // counting the line again.
        if (!errorReply.isEmpty() && !stackReply.isEmpty() && !clean) {
            tick(current, false);
            countError();
            failed << current;
            QCoreApplication::processEvents();
            errorReply.clear();
            stackReply.clear();
        }
    }
    return stopAsked ? TransferEnd::Stopped : TransferEnd::Completed;
}

bool CloneDownload::sendTarvexDefaults() {
    const std::pair<const char *, const char *> defaults[] = {
        {"1.0", "snv"},           {"10.0", "sna"},        {"0.5 1", "setncalvel"},
        {"0.25 2", "setncalvel"}, {"0.5 1", "setnrmvel"}, {"0.25 2", "setnrmvel"},
    };
    for (const auto &[value, command] : defaults) {
        Send(value, command, target);
        WaitProcessingEvents(DefaultsPauseMs);
    }
    return !LinkUnusable();
}

// A command without a reply line in the table is not waited for.
std::optional<Answer> CloneDownload::send(const QString &line) {
    std::optional<Answer> answer;
    // Only commands whose table entry has reply lines are waited for with Query; the rest are sent
    // blind and yield no answer.
    if (ReplyLinesOf(CommandTable, line) > 0)
        answer = Query(line, QString(), 0);
    else
        Send(line, QString(), 0);
    if (!LinkUnusable())
        WaitProcessingEvents(Link.PollInterval);
    return answer;
}

void CloneDownload::tick(int line, bool confirmedNow) {
    if (confirmedNow)
        ticked.insert(line);
    else
        ticked.remove(line);
    display.tick(line, confirmedNow);
}

int CloneDownload::unconfirmedCount() const {
    // Failed lines count here too, because failing a line unticks it.
    return int(
        std::count_if(sent.cbegin(), sent.cend(), [this](int line) { return !confirmed(line); }));
}

// Every line from the one shown last up to the given one is shown in turn;
// comment lines count as passed.
void CloneDownload::passDisplayTo(int line) {
    for (int k = selected; k <= line; ++k) {
        display.select(k);
        if (passedOver(lines[k]))
            display.tick(k, true);
        WaitProcessingEvents(ItemPassMs);
    }
    selected = line;
}

void CloneDownload::countError() {
    ++errorCount;
    display.showErrors(errorCount);
}

// Stop during the check ends the download as stopped: its end steps (the
// scale factor, the save question) belong to a download that ran through.
TransferEnd CloneDownload::checkAllAxes() {
    for (int checked = 1; checked <= MaxAxis; ++checked) {
        if (stopAsked)
            return TransferEnd::Stopped;
        if (!Link.AxisPresent[checked])
            continue;
        // An axis that does not report its state is not counted as clean.
        if (!ReportsNoError(Query(QString(), "gne", checked)))
            countError();
        WaitProcessingEvents(Link.PollInterval);
        if (!ReportsNoError(Query(QString(), "ngsp", checked))) {
            countError();
            Send(QString(), "nclear", checked);
            WaitProcessingEvents(Link.PollInterval);
        }
        WaitProcessingEvents(Link.PollInterval);
        if (LinkUnusable())
            return TransferEnd::LinkLost;
    }
    display.showErrors(errorCount);
    WaitProcessingEvents(CheckResultMs);
    return stopAsked ? TransferEnd::Stopped : TransferEnd::Completed;
}

void CloneDownload::finish() {
    // Comment lines after the last line reached were never passed by passDisplayTo, so they are
    // ticked here.
    for (int k = selected; k < lines.size(); ++k) {
        if (passedOver(lines[k]))
            display.tick(k, true);
    }
    display.select(int(lines.size()) - 1);
    // A factor of 0 or below means the header gave none that could be read, and the axes keep
    // their own.
    if (scaleFactor <= 0)
        return;
    for (int scaled : CloneDownloadAxes(axis, allControllers))
        SetScaleFactor(scaled, scaleFactor);
}

void CloneDownload::saveInController() const {
    // Goes to the same target as the lines, so in all-controllers mode every controller stores its
    // parameters.
    Send(QString(), "nsave", target);
    WaitProcessingEvents(SaveSettleMs);
}
