/*
 * Backs up clones for tarvexctl. For each chosen present axis, backUp clears the axis's errors,
 * finds its template by its identify reply, asks the header, steps a CloneCreation on a fixed tick
 * and writes the lines to a file in the given directory. RunBackup checks the controller type and
 * the axis first, then gathers each axis into the JSON report. Failed lines and unanswered header
 * queries only set the FailedLines exit code; any CtlFailure ends the run at once.
 */
#include "common/eventwait.h"
#include "common/textfile.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/clonecreation.h"
#include "transfer/cloneheader.h"
#include "transfer/clonetemplate.h"
#include "transfer/transferpaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <variant>

namespace {
// One failed line of a clone: its line number in the file and its text.
QJsonObject failedLine(int number, const QString &text) {
    return {{"line", number}, {"text", text}};
}

struct AxisBackup {
    QString file;
    int bodyLines = 0;
    QJsonArray failed;
    QStringList unanswered; // header queries
};

using AxisOutcome = std::variant<AxisBackup, CtlFailure>;

// The template the creation window would read for the axis.
std::variant<CloneTemplate, CtlFailure> templateOf(int axis) {
    const AxisCloneTemplate read = ReadAxisCloneTemplate(Link.IdentifyReply[axis]);
    // An identify reply with no template folder is a Mismatch; a template that exists but cannot
    // be read is a Usage failure naming its path.
    switch (read.missing) {
    case AxisCloneTemplate::Missing::NoFolder:
        return CtlFailure{CtlExit::Mismatch,
                          QString("axis %1 answers \"%2\", for which no clone template exists")
                              .arg(axis)
                              .arg(Link.IdentifyReply[axis])};
    case AxisCloneTemplate::Missing::Unreadable:
        return CtlFailure{CtlExit::Usage, "cannot read the clone template " + read.path};
    case AxisCloneTemplate::Missing::No:
        break;
    }
    return read.parsed;
}

// As the creation window makes a clone: the axis's errors cleared, the header
// asked, then one body line per tick of twice the poll interval.
AxisOutcome backUp(int axis, const QString &directory, CtlContext &context) {
    CtlReport &report = context.report;
    (void)Query(QString(), "gne", axis);
    Send(QString(), "nclear", axis);
    const auto read = templateOf(axis);
    if (const auto *failure = std::get_if<CtlFailure>(&read))
        return *failure;
    const CloneTemplate &clonedFrom = std::get<CloneTemplate>(read);

    const CloneHeaderFacts facts = QueryCloneHeaderFacts(axis, clonedFrom.versionText, QString());
    // The header queries may have lost the link; checking here reports a lost link rather than a
    // list of unanswered queries.
    if (LinkUnusable())
        return LinkLostFailure();
    QStringList clone = CloneHeaderLines(facts);
    AxisBackup backup;
    backup.unanswered = facts.unanswered;
    backup.bodyLines = int(clonedFrom.body.size());

    // For example, a poll interval of 50 gives a 100 ms tick, and CloneCreation is given 33, a
    // third of it after integer division.
    const int tickMs = 2 * Link.PollInterval;
    CloneCreation creation(clonedFrom.body, axis, tickMs / 3);
    QElapsedTimer clock;
    clock.start();
    // Deadlines are counted from the start, not from the end of the last wait. A slow step
    // therefore shortens the next wait instead of pushing every later line back, and a step
    // already past its deadline waits zero.
    for (qint64 due = tickMs; !creation.finished(); due += tickMs) {
        WaitProcessingEvents(int(std::max<qint64>(0, due - clock.elapsed())));
        // The interrupt is checked once per tick, after the wait, so it takes effect before the
        // next step.
        if (context.interrupt.requested())
            return CtlFailure{CtlExit::Interrupted, "interrupted"};
        report.progress(QString("axis %1: line %2 of %3")
                            .arg(axis)
                            .arg(creation.done() + 1)
                            .arg(creation.size()));
        clone << creation.step();
        if (LinkUnusable())
            return LinkLostFailure();
        if (creation.lastLineFailed())
            backup.failed << failedLine(int(clone.size()), clone.last());
    }

    backup.file = QDir(directory).filePath(CloneFileName(facts.serial.value_or(QString()), axis));
    QString error;
    // The file is written only after KeepBackup succeeds for its path; either one failing gives a
    // Usage failure carrying the error text.
    if (!KeepBackup(backup.file, &error) || !WriteTextLines(backup.file, clone, &error))
        return CtlFailure{CtlExit::Usage, backup.file + ": " + error};
    return backup;
}

QList<int> axesToBackUp(const CtlOptions &options) {
    QList<int> axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (Link.AxisPresent[axis] && (options.allAxes || axis == options.axis))
            axes << axis;
    }
    return axes;
}

// What went wrong on the axis, said line by line on standard error.
bool tellFailures(const AxisBackup &backup, CtlReport &report) {
    for (const QString &query : backup.unanswered)
        report.message(backup.file + ": the header's " + query + " got no answer");
    for (const QJsonValue &failed : backup.failed)
        report.message(QString("%1:%2: %3")
                           .arg(backup.file)
                           .arg(failed["line"].toInt())
                           .arg(failed["text"].toString()));
    return !backup.unanswered.isEmpty() || !backup.failed.isEmpty();
}
} // namespace

int RunBackup(CtlContext &context) {
    CtlReport &report = context.report;
    const CtlOptions &options = context.options;
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    if (!Link.Controller.traits.cloneCreation)
        return report.fail(CtlExit::Mismatch,
                           "clone files are not made of " + Link.Controller.word + " controllers");
    if (!options.allAxes) {
        if (const CtlOutcome failure = RequirePresentAxis(*options.axis))
            return report.fail(*failure);
    }
    const QString directory = options.arguments.first();
    if (!QDir().mkpath(directory))
        return report.fail(CtlExit::Usage, "cannot make the directory " + directory);
    report.document()["directory"] = QDir(directory).absolutePath();

    QJsonArray done;
    // The axes list is set empty before the first axis and rewritten after each one, so the
    // document lists every axis finished so far.
    report.document()["axes"] = done;
    int exitCode = CtlExit::Done;
    for (int axis : axesToBackUp(options)) {
        const AxisOutcome outcome = backUp(axis, directory, context);
        // An interrupt returns its exit code without report.fail; any other failure ends the whole
        // backup and leaves earlier axes' files in place.
        if (const auto *failure = std::get_if<CtlFailure>(&outcome))
            return failure->exitCode == CtlExit::Interrupted ? CtlExit::Interrupted
                                                             : report.fail(*failure);
        const AxisBackup &backup = std::get<AxisBackup>(outcome);
        if (tellFailures(backup, report))
            exitCode = CtlExit::FailedLines;
        report.line(backup.file);
        done << QJsonObject{{"axis", axis},
                            {"file", backup.file},
                            {"bodyLines", backup.bodyLines},
                            {"failed", backup.failed},
                            {"unanswered", QJsonArray::fromStringList(backup.unanswered)}};
        report.document()["axes"] = done;
    }
    return exitCode;
}
