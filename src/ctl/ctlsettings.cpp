/*
 * Two commands for the single axis that --axis names. Export fills the type's export template with
 * that axis's answers and writes the result to a file. Download sends a settings file's command
 * lines to the axis. Both open the link asking that axis alone and load its type's command table.
 * Export reads its template after connecting, since the template path comes from the connected
 * controller's directory; download reads and vets its file before connecting. Each reports
 * per-line problems as messages and in the report document, and returns FailedLines when any line
 * went unanswered or unconfirmed.
 */
#include "common/textfile.h"
#include "ctl/ctlcheck.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/linkstate.h"
#include "transfer/downloadtarget.h"
#include "transfer/exportfill.h"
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
    // Any path that is not an existing directory is taken as given, so a new file name works; a
    // directory gets the proposed name plus .txt.
    if (!QFileInfo(named).isDir())
        return named;
    return QDir(named).filePath(
        ExportFileSerial(exportSerial, Link.Controller.traits, Link.SerialNumber, axis) + ".txt");
}
} // namespace

int RunExport(CtlContext &context) {
    CtlReport &report = context.report;
    // Requires --axis to hold a value.
    const int axis = *context.options.axis;
    if (const auto failed = OpenLinkToAxis(context, axis))
        return *failed;
    const QString templatePath = ExportTemplatePath(Link.ControllerDir);
    const std::optional<QStringList> templateLines = ReadCtlFile(templatePath, report);
    if (!templateLines)
        return CtlExit::Usage;
    if (const auto bad = FindBadReplyMark(*templateLines))
        return report.fail(
            CtlExit::Usage,
            QString("%1:%2: \"&\" must be followed by a digit").arg(templatePath).arg(*bad + 1));

    const FilledExport filled = FillExportTemplate(
        *templateLines, axis,
        {[&context] { return context.interrupt.requested(); },
         [&report](int line, int total) {
             report.progress(QString("template line %1 of %2").arg(line + 1).arg(total));
         }});
    // A lost link or a stop ends the export before any file is written, so no partial file
    // replaces an existing one.
    if (filled.end == TransferEnd::LinkLost)
        return report.fail(LinkLostFailure());
    if (filled.end == TransferEnd::Stopped)
        return CtlExit::Interrupted;
    QJsonArray unanswered;
    for (const UnansweredQuery &missing : filled.unanswered)
        unanswered << QJsonObject{
            {"line", missing.line + 1}, {"query", missing.query}, {"why", missing.why}};

    // When the target is a directory, the serial number the fill found is used in the proposed
    // file name.
    const QString path = exportTarget(context.options.arguments.first(), filled.serialNumber, axis);
    QString error;
    if (!KeepBackup(path, &error) || !WriteTextLines(path, filled.lines, &error))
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
    doc["lines"] = int(filled.lines.size());
    doc["unanswered"] = unanswered;
    // Unanswered queries still produce the file, with ### in their place, but the exit code is
    // FailedLines.
    return unanswered.isEmpty() ? CtlExit::Done : CtlExit::FailedLines;
}

int RunDownload(CtlContext &context) {
    CtlReport &report = context.report;
    const int axis = *context.options.axis;
    const QString path = context.options.arguments.first();
    const std::optional<QStringList> lines = ReadCtlFile(path, report);
    if (!lines)
        return CtlExit::Usage;
    // The file is vetted before the link opens, so a refused file costs no scan.
    if (const CtlOutcome refused = RefusedKindOfFile(*lines, path, false, axis))
        return report.fail(*refused);
    if (const auto failed = OpenLinkToAxis(context, axis))
        return *failed;
    // Types whose traits mark the download as on trial need --force; without it the run ends with
    // Mismatch before anything is sent.
    if (Link.Controller.traits.settingsDownloadOnTrial && !context.options.force)
        return report.fail(CtlExit::Mismatch, "the settings download to " + Link.Controller.word +
                                                  " controllers is still being tried out and "
                                                  "takes long; --force runs it");
    const QStringList commandLines = SettingsCommandLines(*lines);
    const DownloadCheck check = CheckDownload(SettingsFileIdentity(*lines), {axis}, commandLines,
                                              "the settings file", true);
    if (const CtlOutcome refused = RefusedDownload(check, context.options, path, "downloads"))
        return report.fail(*refused);

    bool stopRequested = false;
    // During the download Ctrl+C also sets the flag the download polls, so it stops at its next
    // check; the plain StopControllers handler is put back afterwards.
    context.interrupt.onInterrupt([&stopRequested] {
        StopControllers();
        stopRequested = true;
    });
    const SettingsDownloadResult result =
        DownloadSettings(*lines, axis,
                         {[&stopRequested] { return stopRequested; },
                          [&report](int sent, int total) {
                              report.progress(QString("line %1 of %2").arg(sent).arg(total));
                          }});
    context.interrupt.onInterrupt(StopControllers);
    if (result.end == TransferEnd::LinkLost)
        return report.fail(LinkLostFailure());

    QJsonArray failed;
    for (const UnconfirmedLine &line : result.unconfirmed) {
        failed << QJsonObject{{"line", line.fileLine + 1}, {"text", line.sent}, {"why", line.why}};
        report.message(
            QString("%1:%2: '%3': %4").arg(path).arg(line.fileLine + 1).arg(line.sent, line.why));
    }
    report.line(DownloadResultText(result.sent, int(result.unconfirmed.size())));
    QJsonObject &doc = report.document();
    doc["axis"] = axis;
    doc["file"] = path;
    doc["commandLines"] = int(commandLines.size());
    doc["sent"] = result.sent;
    doc["failed"] = failed;
    // An interrupted download still fills the document with what was sent before returning
    // Interrupted.
    if (result.end == TransferEnd::Stopped)
        return CtlExit::Interrupted;
    return failed.isEmpty() ? CtlExit::Done : CtlExit::FailedLines;
}
