/*
 * Runs one tarvexctl call from its arguments to its exit code. A refused command line is reported
 * at once. Help and version are printed without a report, and any other command gets a report, a
 * Ctrl+C watch and a listener for late replies. The run is prepared, the command's run function is
 * called, then EndRun tears the run down and the report writes its document. EndRun and finish are
 * reached whether preparation failed or the command ran.
 */
#include "ctl/ctlprogram.h"

#include "common/shared.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlhelp.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlreport.h"
#include "ctl/ctlsetup.h"
#include "link/latereply.h"
#include "link/linkstate.h"

#include <cstdio>

namespace {
// A slow link is said as soon as it shows, and kept in the document.
void sayLateReply(CtlReport &report, const LateReply &late) {
    // The note goes to standard error at once, and into the document under "lateReply"; a later
    // late reply replaces that object because the key is the same.
    const QString note = LateReplyNote(late);
    report.message(note);
    report.document()["lateReply"] = QJsonObject{{"question", late.question},
                                                 {"afterMs", late.afterMs},
                                                 {"atMost", late.waited},
                                                 {"replyTimeoutMs", late.timeoutMs},
                                                 {"newReplyTimeoutMs", late.newTimeoutMs},
                                                 {"note", note}};
}

int answer(const QString &text) {
    // Help and version go straight to standard output, so they never become a JSON document, even
    // with --json.
    std::fputs(text.toUtf8().constData(), stdout);
    return CtlExit::Done;
}
} // namespace

int RunTarvexctl(const QStringList &arguments, const QString &shippedDataDir) {
    const CtlParse parse = ParseCtlArguments(arguments);
    if (!parse.error.isEmpty()) {
        // The parse was refused, so --json is looked for in the raw arguments; it counts wherever
        // it stands, after "--" too.
        CtlReport report(arguments.contains("--json"));
        report.document()["command"] =
            parse.commandWord.isEmpty() ? QJsonValue() : QJsonValue(parse.commandWord);
        // The hint names the command's own help when the arguments named a command, e.g.
        // "tarvexctl restore --help tells more".
        const QString more = parse.commandWord.isEmpty()
                                 ? QString("tarvexctl --help tells more")
                                 : "tarvexctl " + parse.commandWord + " --help tells more";
        report.fail(CtlExit::Usage, parse.error + "; " + more);
        return report.finish(CtlExit::Usage);
    }
    const CtlOptions &options = parse.options;
    if (options.command == CtlCommand::Help)
        return answer(options.helpCommand ? CtlCommandHelp(CtlCommandOf(*options.helpCommand))
                                          : CtlUsage());
    if (options.command == CtlCommand::Version)
        return answer("tarvexctl " + ProgramVersion.section(' ', -1) + '\n');

    CtlReport report(options.json);
    const CtlCommandSpec &command = CtlCommandOf(options.command);
    report.document()["command"] = command.word;
    InterruptWatch interrupt;
    // Stopping the controllers is the default answer to Ctrl+C; commands put their own in place
    // while they run and put this one back.
    interrupt.onInterrupt(StopControllers);
    const QMetaObject::Connection lateReplies =
        QObject::connect(&LateReplies::notifier(), &LateReplies::firstOfConnection,
                         [&report](const LateReply &late) { sayLateReply(report, late); });
    int exitCode = CtlExit::Done;
    // When preparation fails, the command is not run, but the code below still ends the run and
    // writes the document.
    if (const CtlOutcome failure = PrepareRun(options, shippedDataDir, report)) {
        exitCode = report.fail(*failure);
    } else {
        CtlContext context{options, report, interrupt};
        exitCode = command.run(context);
    }
    if (exitCode == CtlExit::Interrupted)
        report.message(Link.Connected ? "interrupted: the stop character was sent" : "interrupted");
    // The late-reply connection is kept until after EndRun, so a late reply that shows while the
    // run ends still reaches the report.
    EndRun();
    QObject::disconnect(lateReplies);
    return report.finish(exitCode);
}
