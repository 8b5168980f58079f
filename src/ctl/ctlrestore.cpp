/*
 * Sends a clone file to one axis. The file is read, refused when it is the wrong kind, and checked
 * against the controller once the link is open; then a CloneDownload sends it and shows progress.
 * While the download runs, Ctrl+C also stops it. Afterwards the lines that were sent but not
 * confirmed are listed, counted and reported. With --save the clone is then kept in the
 * controller, but only when no line failed. The exit code tells whether the restore was done,
 * interrupted, had failed lines or lost the link.
 */
#include "ctl/ctlcheck.h"
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/link.h"
#include "transfer/clonedownload.h"
#include "transfer/downloadtarget.h"
#include "transfer/transferend.h"

namespace {
// What the download did with each clone line it sent and the controller did not confirm.
QJsonArray unconfirmedLines(const CloneDownload &download, const QStringList &lines) {
    QJsonArray failed;
    for (int line : download.sentLines()) {
        if (download.confirmed(line))
            continue;
        const bool reported = download.failedLines().contains(line);
        failed << QJsonObject{{"line", line + 1},
                              {"text", lines[line]},
                              {"why", reported ? "error reported" : "no answer to the check"}};
    }
    return failed;
}
} // namespace

int RunRestore(CtlContext &context) {
    CtlReport &report = context.report;
    const CtlOptions &options = context.options;
    // The axis and the file argument are used without a check; options.axis must be set and
    // arguments must hold a path before this runs.
    const int axis = *options.axis;
    const QString path = options.arguments.first();
    const std::optional<QStringList> lines = ReadCtlFile(path, report);
    // An unreadable file ends with the usage exit code; report.fail is not called here.
    if (!lines)
        return CtlExit::Usage;
    if (const CtlOutcome refused = RefusedKindOfFile(*lines, path, true, axis))
        return report.fail(*refused);
    if (const auto failed = OpenLinkToAxis(context, axis))
        return *failed;
    QJsonObject &doc = report.document();
    doc["file"] = path;
    doc["axis"] = axis;

    const DownloadCheck check = CheckDownload(CloneFileIdentity(*lines), {axis},
                                              CloneCommandLines(*lines), "the clone", true);
    if (const CtlOutcome refused = RefusedDownload(check, options, path, "restores"))
        return report.fail(*refused);

    // Only the progress callback does anything; the other two are ignored. lines is captured by
    // reference for its size.
    CloneDownload download(*lines, axis, false,
                           {[&report, &lines](int line) {
                                report.progress(
                                    QString("line %1 of %2").arg(line + 1).arg(lines->size()));
                            },
                            [](int, bool) {}, [](int) {}});
    // The download is a local object, so Ctrl+C stops it only while it runs; the default handler
    // is put back as soon as run returns.
    context.interrupt.onInterrupt([&download] {
        StopControllers();
        download.stop();
    });
    const TransferEnd end = download.run();
    context.interrupt.onInterrupt(StopControllers);
    // A lost link ends the command before any counts go into the document.
    if (end == TransferEnd::LinkLost)
        return report.fail(LinkLostFailure());

    const QJsonArray failed = unconfirmedLines(download, *lines);
    const qsizetype sent = download.sentLines().size();
    // Confirmed is what was sent minus what failed: 10 sent with 2 failed gives 8.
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
    // An interrupted download still has its counts and failed lines reported above before the
    // exit.
    if (end == TransferEnd::Stopped)
        return CtlExit::Interrupted;
    if (!failed.isEmpty()) {
        // --save was asked but is refused, because a clone with failed lines is not saved.
        if (options.save)
            report.message("not saved in the controller: lines failed");
        return CtlExit::FailedLines;
    }
    if (options.save) {
        download.saveInController();
        // The link is checked again after saving, and "saved" becomes true only when it is still
        // usable.
        if (LinkUnusable())
            return report.fail(LinkLostFailure());
        doc["saved"] = true;
        report.line("saved in the controller");
    }
    return CtlExit::Done;
}
