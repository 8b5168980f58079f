/*
 * Runs a read-out: it clears the checked axis's errors, sends each read-list entry with "#"
 * replaced by the read axis, and shows each line and its reply through the caller's show callback,
 * then clears again at the end. stopRequested is asked before each entry. A lost link ends the run
 * at once and skips the closing clearing. ReadOutSerial later takes a serial number from the shown
 * lines to name the saved file, and ReadOutUnansweredQuestion words the question asked before
 * saving.
 */
#include "transfer/readout.h"

#include "common/eventwait.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/errorstate.h"
#include "transfer/exportline.h"
#include "transfer/transferend.h"
#include "transfer/transferpaths.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <QCoreApplication>

namespace {
// Replies sit three spaces in from their command; ReadOutSerial trims this away to get the bare
// reply under a "serial" line.
const QString Indent = QStringLiteral("   ");

// The clearing around the reading speaks to its axis whatever the type.
void clearErrorsBefore(int axis) {
    (void)Query(QString(), "gne", axis);
    // Each exchange is followed by a PollInterval wait with events processed, so the controller's
    // commands stay that far apart and the window stays live.
    WaitProcessingEvents(Link.PollInterval);
    const Answer stack = Query(QString(), "ngsp", axis);
    WaitProcessingEvents(Link.PollInterval);
    // "nclear" goes out only when ReportsNoError rejects the "ngsp" answer, so an axis that
    // reports no error gets no extra command.
    if (!ReportsNoError(stack))
        Send(QString(), "nclear", axis);
}

// Unlike the clearing before the reading, this one sends "nclear" whatever "gne" answered.
void clearErrorsAfter(int axis) {
    WaitProcessingEvents(Link.PollInterval);
    (void)Query(QString(), "gne", axis);
    WaitProcessingEvents(Link.PollInterval);
    Send(QString(), "nclear", axis);
}

// What the read-out shows below a command: its reply, or the mark and why there is none.
QString shownReply(const Answer &answer) {
    // A missing answer shows as "   ### " followed by the answer's own description, so its line
    // starts with NotReportedMark once trimmed.
    return Indent + (answer ? answer.text().trimmed() : NotReportedMark + ' ' + answer.describe());
}
} // namespace

ReadOutResult ReadOut(const QStringList &readList, const ReadOutAxes &axes,
                      const ReadOutSteps &steps) {
    ReadOutResult result;
    const QString axisText = QString::number(axes.read);
    // Errors are cleared on the checked axis, which may differ from the read axis.
    clearErrorsBefore(axes.checked);
    // Other types first get the program's scale factor shown, as ShownScaleFactor formats
    // ScaleFactorOf(1).
    if (!Link.Controller.traits.speaksOrvan()) {
        steps.show("Tarvex-Term internal scalefactor:");
        steps.show(Indent + ShownScaleFactor(ScaleFactorOf(1)));
    }
    for (const QString &entry : readList) {
        // A lost link returns LinkLost with the unanswered count so far and leaves out the closing
        // clearing.
        if (LinkUnusable()) {
            result.end = TransferEnd::LinkLost;
            return result;
        }
        // Leaving the loop here still lets the closing clearing run before the result says
        // Stopped.
        if (steps.stopRequested())
            break;
        // Every "#" becomes the read axis number: with axis 3, "1 # key" becomes "1 3 key".
        const QString line = QString(entry).replace('#', axisText);
        steps.show(line);
        // The whole line goes out as the query with axis 0, since the axis number is already in
        // the line.
        const Answer answer = Query(line, QString(), 0);
        if (!answer)
            ++result.unanswered;
        WaitProcessingEvents(Link.PollInterval);
        if (DebugLog.DebugOn) {
            // The error state goes into the traffic log beside each reply.
            WaitProcessingEvents(Link.PollInterval);
            (void)AskErrorState(axes.checked);
            WaitProcessingEvents(Link.PollInterval);
            (void)AskStackState(axes.checked);
        }
        steps.show(shownReply(answer));
        // Lets the shown lines paint and a STOP click register before the next entry.
        QCoreApplication::processEvents();
    }
    if (LinkUnusable()) {
        result.end = TransferEnd::LinkLost;
        return result;
    }
    clearErrorsAfter(axes.checked);
    // Stopped only when stopRequested still answers true; a run that reached the end of the list
    // is Completed.
    result.end = steps.stopRequested() ? TransferEnd::Stopped : TransferEnd::Completed;
    return result;
}

// With 3 it reads "3 commands got no answer; their lines read "###"." followed by the save
// question.
QString ReadOutUnansweredQuestion(int unanswered) {
    return QString("%1 commands got no answer; their lines read \"%2\".\rSave the read-out "
                   "anyway?")
        .arg(unanswered)
        .arg(NotReportedMark);
}

// Types with serialNumberAtConnect use linkSerial. The others take the trimmed line after the
// first one containing "serial", cleared when it starts with NotReportedMark or when no line
// follows. The result is padded, so "52001" becomes "00052001", and for serialNeedsAxis types axis
// 2 appends "-AxisNo-2".
QString ReadOutSerial(const QStringList &shown, const ControllerTraits &type,
                      const QString &linkSerial, int axis) {
    QString serial;
    if (type.serialNumberAtConnect) {
        serial = linkSerial;
    } else {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].contains("serial")) {
                serial = shown.value(i + 1).trimmed();
                if (serial.startsWith(NotReportedMark))
                    serial.clear();
                break;
            }
        }
    }
    serial = PaddedSerial(serial);
    if (type.serialNeedsAxis())
        serial += "-AxisNo-" + QString::number(axis);
    return serial;
}
