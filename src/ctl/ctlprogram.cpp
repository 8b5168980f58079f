#include "ctl/ctlprogram.h"

#include "common/shared.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlhelp.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlreport.h"
#include "ctl/ctlsetup.h"
#include "link/linkstate.h"

#include <cstdio>

namespace {
int answer(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
    return CtlExit::Done;
}
} // namespace

int RunTarvexctl(const QStringList &arguments, const QString &shippedDataDir) {
    const CtlParse parse = ParseCtlArguments(arguments);
    if (!parse.error.isEmpty()) {
        CtlReport report(arguments.contains("--json"));
        report.document()["command"] =
            parse.commandWord.isEmpty() ? QJsonValue() : QJsonValue(parse.commandWord);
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
    interrupt.onInterrupt(StopControllers);
    int exitCode = CtlExit::Done;
    if (const CtlOutcome failure = PrepareRun(options, shippedDataDir, report)) {
        exitCode = report.fail(*failure);
    } else {
        CtlContext context{options, report, interrupt};
        exitCode = command.run(context);
    }
    if (exitCode == CtlExit::Interrupted)
        report.message(Link.Connected ? "interrupted: the stop character was sent" : "interrupted");
    EndRun();
    return report.finish(exitCode);
}
