/*
 * Runs a command list file on the controllers. The file is loaded and normalised, its lines are
 * mapped to the axes they address, and the link is opened to those axes. Lines the command table
 * does not know are refused unless --direct is given. Standing errors are cleared and reported,
 * and then a ListExecutor runs the list. CtlListView turns the executor's display calls into
 * progress, history and failures, and makes its pause and random-move waits read a line from
 * standard input. Afterwards an exit code is chosen and the history, failed lines and pass count
 * go into the document.
 */
#include "cmdlist/listexecutor.h"
#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctllinecheck.h"
#include "ctl/ctloperator.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/commandline.h"
#include "link/commandtable.h"
#include "link/link.h"
#include "link/linkstate.h"

#include <QTimer>

namespace {
constexpr int MillisecondsPerSecond = 1000;

// The list window's display, on a terminal: the history goes to standard output
// (or the document), the current line and loop to the progress line, and the
// pause and the random move wait for a line on standard input.
class CtlListView : public ListRunView {
public:
    // attach must come before the executor starts, since selectLine, the holds and fail
    // dereference executor.
    CtlListView(CtlContext &runContext, OperatorInput &operatorInput)
        : context(runContext), input(operatorInput) {}
    void attach(ListExecutor &running) { executor = &running; }

    // RunList copies history and failed into the document once the run is over.
    QJsonArray history;
    QJsonArray failed;

    void updateButtons() override {}
    void showAxisPosition() override {}
    void selectLine(int line) override {
        context.report.progress(QString("%1, line %2 of %3: %4")
                                    .arg(executor->loopText())
                                    .arg(line + 1)
                                    .arg(executor->lastLine())
                                    .arg(executor->lines.value(line)));
    }
    void showLoop(const QString &text) override { context.report.progress(text); }
    void addHistory(const QString &text) override {
        history << text;
        context.report.line(text);
    }
    // A random move runs until the operator answers; its wait is taken up
    // from the event loop, as a click on Next would be.
    void showMotion(MotionLamp) override {
        // awaitingNext keeps a second wait from being scheduled while one is pending or under way.
        // The zero-time timer defers the blocking wait until the executor's current call has
        // returned.
        if (!executor->state.randomWait || awaitingNext)
            return;
        awaitingNext = true;
        QTimer::singleShot(0, [this] { awaitNext(); });
    }
    bool holdForPause() override {
        context.report.message(
            QString("line %1: pause; Enter goes on, end of input or Ctrl+C stops the list")
                .arg(executor->state.currentLine + 1));
        // True when no line came: the end of input, unreadable input or a Ctrl+C that quit the
        // wait.
        return !operatorAnswers();
    }
    bool holdForDelay(int seconds) override {
        context.report.progress(
            QString("line %1: delay %2 s").arg(executor->state.currentLine + 1).arg(seconds));
        // True when the wait returned false or a stop was asked meanwhile; e.g. a delay of 5 waits
        // 5000 ms.
        return !context.interrupt.waitUnlessInterrupted(seconds * MillisecondsPerSecond) ||
               executor->state.stopRequested;
    }
    void lineFailed(int line, const QString &why) override { fail(line, why, {}); }
    void lineSent(int line, const QString &text) override {
        // The line's command key is looked up so that the error check reads the right addresses;
        // an unknown command passes an empty key. Only errors found this way make an entry.
        const auto entry = FindCommand(CommandTable, text);
        const QList<CtlAxisError> errors =
            CheckLineErrors(CheckedAddress(text, entry ? entry->key : QString()));
        if (!errors.isEmpty())
            fail(line, DescribeAll(errors), ErrorsJson(errors));
    }

private:
    void fail(int line, const QString &why, const QJsonArray &errors) {
        // Entries number lines from 1, and messages name the list file, which is the first
        // argument.
        const QString text = executor->lines.value(line);
        QJsonObject entry{{"line", line + 1}, {"text", text}, {"why", why}};
        if (!errors.isEmpty())
            entry["errors"] = errors;
        failed << entry;
        context.report.message(QString("%1:%2: '%3': %4")
                                   .arg(context.options.arguments.first())
                                   .arg(line + 1)
                                   .arg(text, why));
    }

    bool operatorAnswers() {
        if (input.waitForLine())
            return true;
        // No message after Ctrl+C, since RunTarvexctl then writes its own "interrupted".
        if (!context.interrupt.requested())
            context.report.message(QString("line %1: no operator input; the list is stopped")
                                       .arg(executor->state.currentLine + 1));
        return false;
    }

    void awaitNext() {
        context.report.message(
            QString("line %1: random move; Enter goes on, end of input or Ctrl+C stops the list")
                .arg(executor->state.currentLine + 1));
        const bool next = operatorAnswers();
        // The flag is cleared first, so a later random wait can be scheduled. If a stop came or
        // the run ended during the wait, the answer is dropped.
        awaitingNext = false;
        if (executor->state.stopRequested || !executor->state.running)
            return;
        if (next)
            executor->next();
        else
            executor->stop();
    }

    CtlContext &context;
    OperatorInput &input;
    ListExecutor *executor = nullptr;
    bool awaitingNext = false;
};

// The window's list as it opens a file: cleaned lines, normalised; without
// the end marker. Nothing when it cannot be read, and why then says why.
std::optional<QStringList> loadList(const QString &path, QString *why) {
    const std::optional<ListFile> file = ReadListFile(path, why);
    if (!file)
        return std::nullopt;
    QStringList lines = file->lines;
    for (QString &line : lines)
        line = NormalizeListLine(line);
    return lines;
}

// Whom each line of the list goes to: its command's axes, a read-out's axis.
QList<LineAddress> addressesOf(const QStringList &lines) {
    QList<LineAddress> addresses;
    for (const QString &line : lines) {
        // Lines LineToSend rejects address nobody. A local line counts only as "readpos N" with N
        // from 1 to MaxAxis; e.g. "readpos 3" addresses axis 3.
        const auto sent = LineToSend(line);
        if (!sent)
            continue;
        if (!sent->local)
            addresses << AddressOf(sent->text);
        else if (const auto axis = NumberAfterFirstSpace(sent->text);
                 sent->text.contains("readpos ") && axis && *axis >= 1 && *axis <= MaxAxis)
            addresses << LineAddress{LineAddress::To::Axes, {*axis}};
    }
    return addresses;
}

// The lines that are neither comments, the list's own words nor commands of
// the table, by their number from 1.
QList<int> unknownLines(const QStringList &lines) {
    QList<int> unknown;
    for (int i = 0; i < lines.size(); ++i) {
        const auto sent = LineToSend(lines[i]);
        // Local lines are never refused; only lines that go to the controller are checked against
        // the table.
        if (sent && !sent->local && !CheckCommandLine(sent->text, false))
            unknown << i + 1;
    }
    return unknown;
}

int refuseUnknownLines(const QString &path, const QStringList &lines, const QList<int> &unknown,
                       CtlReport &report) {
    QJsonArray refused;
    for (int line : unknown) {
        // Line numbers are from 1, so one is taken off for the index. The last word is named as
        // the command: for "1 nr" that is "nr".
        const QString text = lines[line - 1];
        refused << QJsonObject{{"line", line}, {"text", text}};
        report.message(QString("%1:%2: '%3': the command '%4' is not in the command table of %5")
                           .arg(path)
                           .arg(line)
                           .arg(text, text.section(' ', -1), Link.Controller.shownWord()));
    }
    report.document()["refused"] = refused;
    QStringList numbers;
    for (int line : unknown)
        numbers << QString::number(line);
    return report.fail(CtlExit::Usage,
                       QString("%1: %2 %3 not understood; nothing was sent "
                               "(--direct sends such lines unchecked)")
                           .arg(path, numbers.size() == 1 ? "line" : "lines", numbers.join(", ")));
}

// Only a stop ends a run early: Ctrl+C, the link gone, or no operator to answer.
int exitCodeOf(const ListExecutor &executor, const CtlListView &view,
               const InterruptWatch &interrupt) {
    // The order decides the code: Ctrl+C comes before a lost link, and a lost link before failed
    // lines. A stop with no operator input gives FailedLines even when no line failed.
    if (interrupt.requested())
        return CtlExit::Interrupted;
    if (LinkUnusable())
        return CtlExit::LinkFailed;
    const bool completed = !executor.state.stopRequested;
    return completed && view.failed.isEmpty() ? CtlExit::Done : CtlExit::FailedLines;
}
} // namespace

int RunList(CtlContext &context) {
    CtlReport &report = context.report;
    const QString path = context.options.arguments.first();
    QString why;
    const std::optional<QStringList> lines = loadList(path, &why);
    if (!lines)
        return report.fail(CtlExit::Usage, "cannot read " + path + ": " + why);
    report.document()["file"] = path;
    const QList<LineAddress> addresses = addressesOf(*lines);
    if (const auto failed = OpenLinkFor(context, AxesToIdentify(addresses)))
        return *failed;
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    if (const QList<int> unknown = unknownLines(*lines);
        !unknown.isEmpty() && !context.options.direct)
        return refuseUnknownLines(path, *lines, unknown, report);
    TellStandingErrors(ClearStandingErrors(addresses), report);

    OperatorInput input;
    CtlListView view(context, input);
    ListExecutor executor(view);
    view.attach(executor);
    executor.lines = *lines;
    // The end marker is added only after the addresses and the table check, so it is never checked
    // as a command.
    executor.lines << NormalizeListLine(ListEndMarker);
    // --loops wins; without it the count comes from ScanCycles over the lines, called with 1 as
    // its second argument.
    executor.state.loopCount = context.options.loops.value_or(ScanCycles(*lines, 1));
    // Ctrl+C quits an operator wait, so waitForLine returns false; it stops the executor while it
    // runs, and otherwise stops the controllers directly.
    context.interrupt.onInterrupt([&executor, &input] {
        input.quit();
        if (executor.state.running)
            executor.stop();
        else
            StopControllers();
    });
    // The results below are read as soon as start returns.
    executor.start(0);
    // The handler captures the local executor and input, so the default one is put back before
    // they go out of scope.
    context.interrupt.onInterrupt(StopControllers);

    const int exitCode = exitCodeOf(executor, view, context.interrupt);
    // fail only writes the message and the error; the exit code was already chosen.
    if (exitCode == CtlExit::LinkFailed)
        report.fail(LinkLostFailure());
    QJsonObject &doc = report.document();
    doc["loops"] = executor.state.loopCount;
    // The pass a stop cut short is counted by the run loop all the same.
    const bool completed = !executor.state.stopRequested;
    // Example: stopped during the third pass, loopCounter is 3 and passes is 2; clamped at 0.
    doc["passes"] =
        completed ? executor.state.loopCounter : qMax(0, executor.state.loopCounter - 1);
    doc["completed"] = completed;
    doc["history"] = view.history;
    doc["failed"] = view.failed;
    return exitCode;
}
