#include "ctl/ctlprogram.h"

#include "common/shared.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlreport.h"
#include "ctl/ctlsetup.h"
#include "link/linkstate.h"

#include <cstdio>

namespace {
int runCommand(CtlContext &context) {
    switch (context.options.command) {
    case CtlCommand::Scan:
        return RunScan(context);
    case CtlCommand::Send:
        return RunSend(context);
    case CtlCommand::Backup:
        return RunBackup(context);
    case CtlCommand::Restore:
        return RunRestore(context);
    case CtlCommand::Export:
        return RunExport(context);
    case CtlCommand::Download:
        return RunDownload(context);
    case CtlCommand::Run:
        return RunList(context);
    case CtlCommand::Help:
    case CtlCommand::Version:
        break;
    }
    return CtlExit::Usage;
}

int answer(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
    return CtlExit::Done;
}
} // namespace

int RunTarvexctl(const QStringList &arguments, const QString &shippedDataDir) {
    const CtlParse parse = ParseCtlArguments(arguments);
    if (!parse.error.isEmpty()) {
        CtlReport report(arguments.contains("--json"));
        report.fail(CtlExit::Usage, parse.error + "; tarvexctl --help tells more");
        return report.finish(CtlExit::Usage);
    }
    const CtlOptions &options = parse.options;
    if (options.command == CtlCommand::Help)
        return answer(CtlUsage());
    if (options.command == CtlCommand::Version)
        return answer("tarvexctl " + ProgramVersion.section(' ', -1) + '\n');

    CtlReport report(options.json);
    report.document()["command"] = CtlCommandWord(options.command);
    InterruptWatch interrupt;
    interrupt.onInterrupt(StopControllers);
    int exitCode = CtlExit::Done;
    if (const CtlOutcome failure = PrepareRun(options, shippedDataDir, report)) {
        exitCode = report.fail(*failure);
    } else if (const CtlOutcome unreached = ConnectControllers(report, interrupt)) {
        exitCode = unreached->exitCode == CtlExit::Interrupted ? CtlExit::Interrupted
                                                               : report.fail(*unreached);
    } else {
        CtlContext context{options, report, interrupt};
        exitCode = runCommand(context);
    }
    if (exitCode == CtlExit::Interrupted)
        report.message(Link.Connected ? "interrupted: the stop character was sent" : "interrupted");
    EndRun();
    return report.finish(exitCode);
}
