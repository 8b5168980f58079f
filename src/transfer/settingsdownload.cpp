#include "transfer/settingsdownload.h"

#include "common/eventwait.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/linkfamily.h"
#include "link/linkstate.h"
#include "transfer/transferend.h"

namespace {
// The controller settles after the clearing before the first line comes.
constexpr int ClearSettleMs = 210;

QString askState(const QString &command, const QString &orvanCommand) {
    QString reply;
    if (LinkIsOrvan())
        Exchange(orvanCommand, QString(), 0, reply, 1);
    else
        Exchange(QString(), command, Link.CurrentAxis, reply, 1);
    return reply;
}

void clearErrors() {
    QString reply;
    if (LinkIsOrvan()) {
        WaitForZero("ge", 0);
        Exchange("clear", QString(), 0, reply, 0);
    } else {
        WaitForZero("gne", Link.CurrentAxis);
        Exchange(QString(), "nclear", Link.CurrentAxis, reply, 0);
    }
    WaitProcessingEvents(ClearSettleMs);
}
} // namespace

std::optional<QString> SettingsCommandLine(const QString &line, const QString &axisText) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.contains('#'))
        return std::nullopt;
    const QChar first = trimmed[0];
    if (!first.isDigit() && first != '+' && first != '-' && first != '.' && first != '"')
        return std::nullopt;
    return QString(trimmed).replace('%', axisText);
}

QString AskErrorState() {
    return askState("gne", "ge");
}

QString AskStackState() {
    return askState("ngsp", "gsp");
}

TransferEnd DownloadSettings(const QStringList &lines, const QString &axisText,
                             const SettingsDownloadSteps &steps) {
    clearErrors();
    for (const QString &line : lines) {
        if (LinkUnusable())
            return TransferEnd::LinkLost;
        if (steps.stopRequested())
            return TransferEnd::Stopped;
        const std::optional<QString> command = SettingsCommandLine(line, axisText);
        if (!command)
            continue;
        QString reply;
        Exchange(*command, QString(), 0, reply, 0);
        if (DebugLog.DebugOn || steps.checkEachLine) {
            WaitProcessingEvents(Link.PollInterval);
            AskErrorState();
            if (Link.LastReply != "0")
                steps.reportError(*command);
            WaitProcessingEvents(Link.PollInterval);
            AskStackState();
        }
        WaitProcessingEvents(Link.PollInterval);
    }
    return LinkUnusable() ? TransferEnd::LinkLost : TransferEnd::Completed;
}
