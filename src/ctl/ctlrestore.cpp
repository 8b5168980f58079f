#include "ctl/ctlrestore.h"

#include "common/eventwait.h"
#include "common/textfile.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "transfer/clonedownload.h"
#include "transfer/clonefile.h"
#include "transfer/cloneheader.h"
#include "transfer/transferend.h"

#include <QSet>
#include <variant>

namespace {
// The controller takes this long to store its parameters.
constexpr int SaveSettleMs = 175;

QString typeWord(const QString &identify) {
    return identify.trimmed().section(' ', 0, 0).toLower();
}

// The serial number the axis reports; a failure when it does not answer.
std::variant<QString, CtlFailure> serialOf(int axis) {
    const Answer answer = Query(QString(), "getserialno", axis);
    if (answer)
        return answer.text().trimmed();
    if (LinkUnusable())
        return LinkLostFailure();
    return CtlFailure{CtlExit::LinkFailed, QString("axis %1 did not answer getserialno").arg(axis)};
}

// What the download did with each clone line it sent.
QJsonArray unconfirmedLines(const CloneDownload &download, const QSet<int> &ticked,
                            const QStringList &lines) {
    QJsonArray failed;
    for (int line : download.SentLines()) {
        if (ticked.contains(line))
            continue;
        const bool reported = download.FailedLines().contains(line);
        failed << QJsonObject{{"line", line + 1},
                              {"text", lines[line]},
                              {"why", reported ? "error reported" : "no answer to the check"}};
    }
    return failed;
}
} // namespace

std::optional<QString> CloneMismatch(const QStringList &clone, const QString &targetIdentify,
                                     const std::optional<QString> &targetSerial) {
    const std::optional<QString> type = CloneHeaderValue(clone, TypeLinePrefix);
    if (!type)
        return QString("the clone names no controller type");
    if (typeWord(*type) != typeWord(targetIdentify))
        return QString("the clone was made of a \"%1\" controller, the axis is a \"%2\"")
            .arg(*type, targetIdentify.trimmed());
    if (!targetSerial)
        return std::nullopt;
    const std::optional<QString> serial = CloneHeaderValue(clone, SerialLinePrefix);
    if (!serial)
        return QString("the clone names no serial number");
    if (*serial != *targetSerial)
        return QString("the clone was made of serial number %1, the axis has %2")
            .arg(*serial, *targetSerial);
    return std::nullopt;
}

int RunRestore(CtlContext &context) {
    CtlReport &report = context.report;
    const CtlOptions &options = context.options;
    const int axis = *options.axis;
    const QString path = options.arguments.first();
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    if (const CtlOutcome failure = RequirePresentAxis(axis))
        return report.fail(*failure);
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines)
        return report.fail(CtlExit::Usage, "cannot read " + path);
    QJsonObject &doc = report.document();
    doc["file"] = path;
    doc["axis"] = axis;

    if (!options.force) {
        std::optional<QString> serial;
        if (options.sameSerial) {
            const auto asked = serialOf(axis);
            if (const auto *failure = std::get_if<CtlFailure>(&asked))
                return report.fail(*failure);
            serial = std::get<QString>(asked);
        }
        if (const auto why = CloneMismatch(*lines, Link.IdentifyReply[axis], serial))
            return report.fail(
                CtlExit::Mismatch,
                QString("%1: %2 (axis %3); --force restores it anyway").arg(path, *why).arg(axis));
    }

    Link.CurrentAxis = axis;
    QSet<int> ticked;
    CloneDownload download(*lines, false,
                           {[&report, &lines](int line) {
                                report.progress(
                                    QString("line %1 of %2").arg(line + 1).arg(lines->size()));
                            },
                            [&ticked](int line, bool isTicked) {
                                if (isTicked)
                                    ticked.insert(line);
                                else
                                    ticked.remove(line);
                            },
                            [](int) {}});
    context.interrupt.onInterrupt([&download] {
        StopControllers();
        download.Stop();
    });
    const TransferEnd end = download.Run();
    context.interrupt.onInterrupt(StopControllers);
    if (end == TransferEnd::LinkLost)
        return report.fail(LinkLostFailure());

    const QJsonArray failed = unconfirmedLines(download, ticked, *lines);
    const qsizetype sent = download.SentLines().size();
    doc["sent"] = int(sent);
    doc["confirmed"] = int(sent - failed.size());
    doc["failed"] = failed;
    doc["saved"] = false;
    for (const QJsonValue &line : failed)
        report.message(QString("%1:%2: %3: %4")
                           .arg(path)
                           .arg(line["line"].toInt())
                           .arg(line["text"].toString(), line["why"].toString()));
    report.line(QString("%1 lines sent, %2 confirmed, %3 failed")
                    .arg(sent)
                    .arg(sent - failed.size())
                    .arg(failed.size()));
    if (end == TransferEnd::Stopped)
        return CtlExit::Interrupted;
    if (!failed.isEmpty()) {
        if (options.save)
            report.message("not saved in the controller: lines failed");
        return CtlExit::FailedLines;
    }
    if (options.save) {
        LookupCommand("nsave");
        Send(QString(), "nsave", axis);
        WaitProcessingEvents(SaveSettleMs);
        if (LinkUnusable())
            return report.fail(LinkLostFailure());
        doc["saved"] = true;
        report.line("saved in the controller");
    }
    return CtlExit::Done;
}
