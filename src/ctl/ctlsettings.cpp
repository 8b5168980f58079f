#include "common/textfile.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/exchange.h"
#include "link/linkfamily.h"
#include "link/linkstate.h"
#include "transfer/exportline.h"
#include "transfer/settingsdownload.h"
#include "transfer/transferend.h"
#include "transfer/transferpaths.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The file the export writes: the one named, or in a directory the name the
// export window proposes.
QString exportTarget(const QString &named, const QString &exportSerial, int axis) {
    if (!QFileInfo(named).isDir())
        return named;
    return QDir(named).filePath(
        ExportFileSerial(exportSerial, Link.ControllerType, Link.SerialNumber, axis) + ".txt");
}

// The file line (from 1) of each command line the download reported, found in
// order from the line reported before it.
QJsonArray reportedLines(const QStringList &lines, const QStringList &reported,
                         const QString &axisText) {
    QJsonArray found;
    qsizetype from = 0;
    for (const QString &command : reported) {
        for (qsizetype i = from; i < lines.size(); ++i) {
            if (SettingsCommandLine(lines[i], axisText) == command) {
                found << QJsonObject{{"line", int(i + 1)}, {"text", command}};
                from = i + 1;
                break;
            }
        }
    }
    return found;
}

int commandLineCount(const QStringList &lines) {
    return int(std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return SettingsCommandLine(line, QString()).has_value();
    }));
}
} // namespace

int RunExport(CtlContext &context) {
    CtlReport &report = context.report;
    const int axis = *context.options.axis;
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    if (const CtlOutcome failure = RequirePresentAxis(axis))
        return report.fail(*failure);
    const QString templatePath = ExportTemplatePath(Link.ControllerDir);
    const std::optional<QStringList> templateLines = ReadTextLines(templatePath);
    if (!templateLines)
        return report.fail(CtlExit::Usage, "cannot read the export template " + templatePath);
    if (const auto bad = FindBadReplyMark(*templateLines))
        return report.fail(
            CtlExit::Usage,
            QString("%1:%2: \"&\" must be followed by a digit").arg(templatePath).arg(*bad + 1));

    Link.CurrentAxis = axis;
    QStringList exported;
    QString serial;
    QJsonArray unanswered;
    for (qsizetype i = 0; i < templateLines->size(); ++i) {
        if (context.interrupt.requested())
            return CtlExit::Interrupted;
        report.progress(QString("template line %1 of %2").arg(i + 1).arg(templateLines->size()));
        const auto ask = [&unanswered, i](const QString &query) {
            const Answer answer = Query(query, QString(), 0);
            if (!answer)
                unanswered << QJsonObject{
                    {"line", int(i + 1)}, {"query", query}, {"why", answer.describe()}};
            return ExportReplyText(answer);
        };
        const ExportedLine line = ProcessExportLine(templateLines->at(i), axis, ask);
        if (LinkUnusable())
            return report.fail(LinkLostFailure());
        exported << line.text;
        if (!line.serialNumber.isEmpty())
            serial = line.serialNumber;
    }

    const QString path = exportTarget(context.options.arguments.first(), serial, axis);
    QString error;
    if (!KeepBackup(path, &error) || !WriteTextLines(path, exported, &error))
        return report.fail(CtlExit::Usage, path + ": " + error);
    for (const QJsonValue &missing : unanswered)
        report.message(QString("%1:%2: '%3': %4 (written as ###)")
                           .arg(templatePath)
                           .arg(missing["line"].toInt())
                           .arg(missing["query"].toString(), missing["why"].toString()));
    report.line(path);
    QJsonObject &doc = report.document();
    doc["axis"] = axis;
    doc["file"] = path;
    doc["lines"] = int(exported.size());
    doc["unanswered"] = unanswered;
    return unanswered.isEmpty() ? CtlExit::Done : CtlExit::FailedLines;
}

int RunDownload(CtlContext &context) {
    CtlReport &report = context.report;
    const int axis = *context.options.axis;
    const QString path = context.options.arguments.first();
    if (const CtlOutcome failure = LoadTypeCommands())
        return report.fail(*failure);
    if (const CtlOutcome failure = RequirePresentAxis(axis))
        return report.fail(*failure);
    if (LinkIsOrvan() && !context.options.force)
        return report.fail(CtlExit::Mismatch, "the settings download to orvan controllers is "
                                              "still being tried out and takes long; --force "
                                              "runs it");
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines)
        return report.fail(CtlExit::Usage, "cannot read " + path);

    Link.CurrentAxis = axis;
    const QString axisText = QString::number(axis);
    bool stopRequested = false;
    QStringList reported;
    context.interrupt.onInterrupt([&stopRequested] {
        StopControllers();
        stopRequested = true;
    });
    const TransferEnd end =
        DownloadSettings(*lines, axisText,
                         {[&stopRequested] { return stopRequested; },
                          [&reported](const QString &line) { reported << line; }, true});
    context.interrupt.onInterrupt(StopControllers);
    if (end == TransferEnd::LinkLost)
        return report.fail(LinkLostFailure());

    const QJsonArray failed = reportedLines(*lines, reported, axisText);
    for (const QJsonValue &line : failed)
        report.message(QString("%1:%2: '%3' left an error")
                           .arg(path)
                           .arg(line["line"].toInt())
                           .arg(line["text"].toString()));
    const int count = commandLineCount(*lines);
    report.line(QString("%1 command lines, %2 failed").arg(count).arg(failed.size()));
    QJsonObject &doc = report.document();
    doc["axis"] = axis;
    doc["file"] = path;
    doc["commandLines"] = count;
    doc["failed"] = failed;
    if (end == TransferEnd::Stopped)
        return CtlExit::Interrupted;
    return failed.isEmpty() ? CtlExit::Done : CtlExit::FailedLines;
}
