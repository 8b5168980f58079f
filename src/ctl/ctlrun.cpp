#include "cmdlist/listexecutor.h"
#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloperator.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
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
    CtlListView(CtlContext &runContext, OperatorInput &operatorInput)
        : context(runContext), input(operatorInput) {}
    void attach(ListExecutor &running) { executor = &running; }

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
        if (!executor->state.randomWait || awaitingNext)
            return;
        awaitingNext = true;
        QTimer::singleShot(0, [this] { awaitNext(); });
    }
    bool holdForPause() override {
        context.report.message(
            QString("line %1: pause; Enter goes on, end of input or Ctrl+C stops the list")
                .arg(executor->state.currentLine + 1));
        return !operatorAnswers();
    }
    bool holdForDelay(int seconds) override {
        context.report.progress(
            QString("line %1: delay %2 s").arg(executor->state.currentLine + 1).arg(seconds));
        return !context.interrupt.waitUnlessInterrupted(seconds * MillisecondsPerSecond) ||
               executor->state.stopRequested;
    }
    void lineFailed(int line, const QString &why) override {
        const QString text = executor->lines.value(line);
        failed << QJsonObject{{"line", line + 1}, {"text", text}, {"why", why}};
        context.report.message(QString("%1:%2: '%3': %4")
                                   .arg(context.options.arguments.first())
                                   .arg(line + 1)
                                   .arg(text, why));
    }

private:
    bool operatorAnswers() {
        if (input.waitForLine())
            return true;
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

// The window's list as it opens a file: cleaned lines, normalised, the end marker.
std::optional<QStringList> loadList(const QString &path) {
    const std::optional<ListFile> file = ReadListFile(path);
    if (!file)
        return std::nullopt;
    QStringList lines = file->lines;
    lines << ListEndMarker;
    for (QString &line : lines)
        line = NormalizeListLine(line);
    return lines;
}

// Only a stop ends a run early: Ctrl+C, the link gone, or no operator to answer.
int exitCodeOf(const ListExecutor &executor, const CtlListView &view,
               const InterruptWatch &interrupt) {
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
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    const std::optional<QStringList> lines = loadList(path);
    if (!lines)
        return report.fail(CtlExit::Usage, "cannot read " + path);

    OperatorInput input;
    CtlListView view(context, input);
    ListExecutor executor(view);
    view.attach(executor);
    executor.lines = *lines;
    executor.state.loopCount = context.options.loops.value_or(ScanCycles(*lines, 1));
    context.interrupt.onInterrupt([&executor, &input] {
        input.quit();
        if (executor.state.running)
            executor.stop();
        else
            StopControllers();
    });
    executor.start(0);
    context.interrupt.onInterrupt(StopControllers);

    const int exitCode = exitCodeOf(executor, view, context.interrupt);
    if (exitCode == CtlExit::LinkFailed)
        report.fail(LinkLostFailure());
    QJsonObject &doc = report.document();
    doc["file"] = path;
    doc["loops"] = executor.state.loopCount;
    // The pass a stop cut short is counted by the run loop all the same.
    const bool completed = !executor.state.stopRequested;
    doc["passes"] =
        completed ? executor.state.loopCounter : qMax(0, executor.state.loopCounter - 1);
    doc["completed"] = completed;
    doc["history"] = view.history;
    doc["failed"] = view.failed;
    return exitCode;
}
