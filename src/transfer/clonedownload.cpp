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

QList<int> CloneDownloadAxes(bool allControllers) {
    QList<int> axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (allControllers ? Link.AxisPresent[axis] : axis == Link.CurrentAxis)
            axes << axis;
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
        entries.append({Kind::CloneLine, QString(lines[k]).replace('%', axis), k, true});
        if (allControllers)
            continue;
        entries.append({Kind::ErrorQuery, axis + " gne", k, true});
        entries.append({Kind::StackQuery, axis + " ngsp", k, true});
        entries.append({Kind::Clear, axis + " nclear", k, false});
    }
    return entries;
}

CloneDownload::CloneDownload(QStringList fileLines, bool all, CloneDownloadDisplay shown)
    : lines(std::move(fileLines)), allControllers(all), display(std::move(shown)),
      target(all ? AllControllers : Link.CurrentAxis),
      scaleFactor(CloneScaleFactor(lines, Link.Controller.traits)) {}

TransferEnd CloneDownload::Run() {
    using Kind = DownloadEntry::Kind;
    if (Link.Controller.traits.cloneDefaults && !sendTarvexDefaults())
        return TransferEnd::LinkLost;
    display.showErrors(errorCount);
    for (int k = 0; k < lines.size(); ++k)
        display.tick(k, false);
    QList<DownloadEntry> entries = BuildDownloadList(lines, target, allControllers);
    display.select(0);
    for (int axis : CloneDownloadAxes(allControllers))
        (void)Query(QString(), "gne", axis);
    Send(QString(), "nclear", target);
    if (LinkUnusable())
        return TransferEnd::LinkLost;

    int current = 0;
    QString errorReply, stackReply;
    for (qsizetype p = 0; !stopRequested && p < entries.size(); ++p) {
        while (!entries[p].active && p + 1 < entries.size())
            ++p;
        const DownloadEntry &entry = entries[p];
        if (entry.kind == Kind::CloneLine) {
            current = entry.fileLine;
            errorReply.clear();
            stackReply.clear();
            passDisplayTo(current);
            // Stop is pressed while the display moves; the line it reached
            // must not go out after it.
            if (stopRequested)
                break;
        }
        std::optional<Answer> answer;
        if (entry.active && !entry.line.contains('#')) {
            answer = send(entry.line);
            if (LinkUnusable())
                return TransferEnd::LinkLost;
            if (entry.kind == Kind::CloneLine)
                sentLines << current;
        }
        if (entry.kind == Kind::ErrorQuery)
            errorReply = replyOf(answer);
        if (entry.kind == Kind::StackQuery) {
            stackReply = replyOf(answer);
            if (stackReply != "0" && p + 1 < entries.size())
                entries[p + 1].active = true;
        }
        const bool clean = errorReply == "0" && stackReply == "0";
        if (clean || allControllers)
            tick(current, true);
        if (!errorReply.isEmpty() && !stackReply.isEmpty() && !clean) {
            tick(current, false);
            countError();
            failedLines << current;
            QCoreApplication::processEvents();
            errorReply.clear();
            stackReply.clear();
        }
    }
    return stopRequested ? TransferEnd::Stopped : TransferEnd::Completed;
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
    LookupCommand(line);
    if (FoundCommand.ReplyLines > 0)
        answer = Query(line, QString(), 0);
    else
        Send(line, QString(), 0);
    if (!LinkUnusable())
        WaitProcessingEvents(Link.PollInterval);
    return answer;
}

void CloneDownload::tick(int line, bool ticked) {
    if (ticked)
        confirmed.insert(line);
    else
        confirmed.remove(line);
    display.tick(line, ticked);
}

int CloneDownload::UnconfirmedCount() const {
    return int(std::count_if(sentLines.cbegin(), sentLines.cend(),
                             [this](int line) { return !Confirmed(line); }));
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
TransferEnd CloneDownload::CheckAllAxes() {
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (stopRequested)
            return TransferEnd::Stopped;
        if (!Link.AxisPresent[axis])
            continue;
        // An axis that does not report its state is not counted as clean.
        if (!ReportsNoError(Query(QString(), "gne", axis)))
            countError();
        WaitProcessingEvents(Link.PollInterval);
        if (!ReportsNoError(Query(QString(), "ngsp", axis))) {
            countError();
            Send(QString(), "nclear", axis);
            WaitProcessingEvents(Link.PollInterval);
        }
        WaitProcessingEvents(Link.PollInterval);
        if (LinkUnusable())
            return TransferEnd::LinkLost;
    }
    display.showErrors(errorCount);
    WaitProcessingEvents(CheckResultMs);
    return stopRequested ? TransferEnd::Stopped : TransferEnd::Completed;
}

void CloneDownload::Finish() {
    for (int k = selected; k < lines.size(); ++k) {
        if (passedOver(lines[k]))
            display.tick(k, true);
    }
    display.select(int(lines.size()) - 1);
    if (scaleFactor <= 0)
        return;
    for (int axis : CloneDownloadAxes(allControllers))
        SetScaleFactor(axis, scaleFactor);
}

void CloneDownload::SaveInController() const {
    LookupCommand("nsave");
    Send(QString(), "nsave", target);
    WaitProcessingEvents(SaveSettleMs);
}
