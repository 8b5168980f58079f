/*
 * Replays a settings file to one axis. It clears the axis's errors, then sends each command line
 * with "%" replaced by the axis number and checks the error state after each one, collecting the
 * lines that were not confirmed. Other lines, including those holding "###", are skipped and not
 * counted. Progress is shown as sent of total, with total counted beforehand. A stop or a lost
 * link, checked before each line, ends the download at once.
 */
#include "transfer/settingsdownload.h"

#include "common/eventwait.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/errorstate.h"
#include "transfer/transferend.h"

namespace {
// The controller settles after the clearing before the first line comes.
constexpr int ClearSettleMs = 210;

void clearErrors(int axis) {
    WaitForNoError(axis);
    ClearErrorState(axis);
    WaitProcessingEvents(ClearSettleMs);
}

// Why the line is not confirmed, or nothing when both checks report "0".
std::optional<QString> checkLine(int axis) {
    // CheckErrorState spaces its queries by PollInterval; any result that is not clean gives the
    // why text of an UnconfirmedLine.
    const ErrorCheck check = CheckErrorState(axis, Link.PollInterval);
    if (check.clean())
        return std::nullopt;
    return check.why();
}
} // namespace

std::optional<QString> SettingsCommandLine(const QString &line, const QString &axisText) {
    const QString trimmed = line.trimmed();
    // Any "#" in a line keeps it back, so exported lines holding NotReportedMark never go out.
    // With axis text "3", "  -1.5 % key " becomes "-1.5 3 key".
    if (trimmed.isEmpty() || trimmed.contains('#'))
        return std::nullopt;
    const QChar first = trimmed[0];
    // Only a digit, a sign, a point or a double quote may begin a command line; anything else is
    // left unsent.
    if (!first.isDigit() && first != '+' && first != '-' && first != '.' && first != '"')
        return std::nullopt;
    return QString(trimmed).replace('%', axisText);
}

QStringList SettingsCommandLines(const QStringList &lines) {
    QStringList commands;
    for (const QString &line : lines) {
        // With "%" as the axis text the replacement changes nothing, so lines come back as
        // written.
        if (const auto command = SettingsCommandLine(line, "%"))
            commands << *command;
    }
    return commands;
}

SettingsDownloadResult DownloadSettings(const QStringList &lines, int axis,
                                        const SettingsDownloadSteps &steps) {
    SettingsDownloadResult result;
    // Counted once beforehand so progress can be shown as a fraction of all command lines.
    const int total = int(SettingsCommandLines(lines).size());
    const QString axisText = QString::number(axis);
    clearErrors(axis);
    for (int i = 0; i < lines.size(); ++i) {
        if (LinkUnusable()) {
            result.end = TransferEnd::LinkLost;
            return result;
        }
        // Unlike the read-out, a stop here returns at once with Stopped.
        if (steps.stopRequested()) {
            result.end = TransferEnd::Stopped;
            return result;
        }
        const std::optional<QString> command = SettingsCommandLine(lines[i], axisText);
        if (!command)
            continue;
        // The line goes out as written with axis 0, since the axis number is already in it.
        Send(*command, QString(), 0);
        ++result.sent;
        if (const auto why = checkLine(axis))
            result.unconfirmed << UnconfirmedLine{i, *command, *why};
        steps.progress(result.sent, total);
        WaitProcessingEvents(Link.PollInterval);
    }
    // A link lost after the last line still turns the end into LinkLost; otherwise it stays
    // Completed.
    if (LinkUnusable())
        result.end = TransferEnd::LinkLost;
    return result;
}

QString SettingsDownloadSummary(const SettingsDownloadResult &result) {
    // For 12 sent, 1 unconfirmed and a stop, this gives "12 lines sent, 1 not confirmed; stopped
    // before the end of the file."
    QString said = DownloadResultText(result.sent, int(result.unconfirmed.size()));
    if (result.end == TransferEnd::Stopped)
        said += "; stopped before the end of the file";
    return said + '.';
}
