/*
 * Sends the lines given as arguments, in order, and stops at the first one that fails. The axes
 * the lines address are gathered before the link opens, so only those are scanned. Every line is
 * then checked against the type's command table, and standing errors are dealt with before the
 * first line goes out. Each line is queried when it expects reply lines, else just sent, and its
 * errors are checked afterwards. The document's "lines" array records every line attempted.
 */
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctllinecheck.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/commandline.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"

#include <QCoreApplication>

namespace {
// waitSeconds is whole seconds while the interrupt wait takes milliseconds: 3 s becomes 3000.
constexpr int MsPerWaitSecond = 1000;

// Every line is checked before the first goes out: a typing error in the third
// line must not leave the first two done and the rest not.
std::optional<QList<CheckedCommand>> checkAll(const QStringList &typed, bool direct,
                                              CtlReport &report) {
    QList<CheckedCommand> checked;
    for (const QString &line : typed) {
        const auto command = CheckCommandLine(line, direct);
        if (!command) {
            // The message names the last space-separated word of the trimmed line as the command,
            // so for "1 foo" it names "foo".
            report.fail(CtlExit::Usage,
                        line.trimmed().isEmpty()
                            ? QString("an empty line has no command")
                            : QString("'%1': the command '%2' is not in the command table of %3; "
                                      "--direct sends it unchecked")
                                  .arg(line.trimmed(), line.trimmed().section(' ', -1),
                                       Link.Controller.shownWord()));
            return std::nullopt;
        }
        checked << *command;
    }
    return checked;
}

} // namespace

int RunSend(CtlContext &context) {
    CtlReport &report = context.report;
    QList<LineAddress> addresses;
    for (const QString &line : context.options.arguments)
        addresses << AddressOf(NormaliseCommandLine(line));
    if (const auto failed = OpenLinkFor(context, AxesToIdentify(addresses)))
        return *failed;
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    const auto checked = checkAll(context.options.arguments, context.options.direct, report);
    if (!checked)
        return CtlExit::Usage;
    TellStandingErrors(ClearStandingErrors(addresses), report);
    if (LinkUnusable())
        return report.fail(LinkLostFailure());

    QJsonArray sent;
    // Every return from here on goes through finish, so the document lists the lines attempted
    // even when the run ends early.
    const auto finish = [&report, &sent](int exitCode) {
        report.document()["lines"] = sent;
        return exitCode;
    };
    for (qsizetype i = 0; i < checked->size(); ++i) {
        // Pending events are handled first so that an interruption can register before the next
        // line goes out.
        QCoreApplication::processEvents();
        if (context.interrupt.requested())
            return finish(CtlExit::Interrupted);
        const CheckedCommand &command = checked->at(i);
        QJsonObject entry{{"line", command.line}};
        // This flag decides three later steps: the error check is skipped, the link-lost check is
        // skipped, and the link is closed and reopened.
        const bool resetOverTcp = DropsTcpConnection(command);
        if (command.replyLines > 0) {
            const Answer answer = Query(command.line, QString(), 0);
            entry["reply"] = answer ? QJsonValue(answer.text()) : QJsonValue();
            if (!answer) {
                entry["why"] = answer.describe();
                sent << entry;
                // A lost link outranks the failed answer: it ends the run as a link failure rather
                // than as FailedLines.
                if (LinkUnusable())
                    return finish(report.fail(LinkLostFailure()));
                report.message(QString("'%1': %2; the lines after it were not sent")
                                   .arg(command.line, answer.describe()));
                return finish(CtlExit::FailedLines);
            }
            report.line(command.line + '\t' + answer.text());
        } else {
            Send(command.line, QString(), 0);
            report.line(command.line);
        }
        // A reset over TCP takes the connection with it: nobody is left to ask.
        const QList<CtlAxisError> errors =
            resetOverTcp ? QList<CtlAxisError>{}
                         : CheckLineErrors(CheckedAddress(command.line, command.keyword));
        if (!errors.isEmpty())
            entry["errors"] = ErrorsJson(errors);
        sent << entry;
        if (!resetOverTcp && LinkUnusable())
            return finish(report.fail(LinkLostFailure()));
        if (!errors.isEmpty()) {
            report.message(QString("'%1': %2; the lines after it were not sent")
                               .arg(command.line, DescribeAll(errors)));
            return finish(CtlExit::FailedLines);
        }
        // A reset over TCP drops the connection; it is opened again for the
        // lines after it once the controller had its time.
        if (resetOverTcp)
            CloseLink();
        if (command.waitSeconds > 0)
            report.progress(
                QString("waiting %1 s after '%2'").arg(command.waitSeconds).arg(command.line));
        if (!context.interrupt.waitUnlessInterrupted(command.waitSeconds * MsPerWaitSecond))
            return finish(CtlExit::Interrupted);
        // The link is reopened only when more lines follow, scanning the same axes as at the
        // start; after a final reset it stays closed.
        if (resetOverTcp && i + 1 < checked->size()) {
            if (const CtlOutcome failure =
                    ConnectControllers(report, context.interrupt, AxesToIdentify(addresses)))
                return finish(report.fail(*failure));
        }
    }
    return finish(CtlExit::Done);
}
