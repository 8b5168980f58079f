/*
 * Lists each axis that answered a scan of the whole bus as one tab-separated line of axis, shown
 * type, identify reply and serial number. The same entries go into the report document, with the
 * link address, controller type and mixed flag. The serial number is asked only when the type's
 * command table loads and offers getserialno, so an unlisted type is still shown. A failed serial
 * query is said and turns the exit code to FailedLines while the listing goes on. A lost link ends
 * the run at once.
 */
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlreport.h"
#include "ctl/ctlsetup.h"
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "mainwin/titles.h"

// An unknown controller is still listed; only its serial number cannot be asked,
// since without its command table the question is not known to exist.
int RunScan(CtlContext &context) {
    CtlReport &report = context.report;
    if (const auto failed = OpenLinkFor(context, std::nullopt))
        return *failed;
    const bool asksSerial = !LoadTypeCommands() && OffersCommand(CommandTable, "getserialno");
    int exitCode = CtlExit::Done;
    QJsonArray axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (!Link.AxisPresent[axis])
            continue;
        const QString identify = Link.IdentifyReply[axis];
        const QString type = ControllerTypeOf(identify).shownWord();
        QJsonObject entry{{"axis", axis}, {"type", type}, {"identify", identify}};
        // Without an answer the text line shows "-" while the document holds null.
        QString serial = "-";
        entry["serial"] = QJsonValue::Null;
        if (asksSerial) {
            const Answer answer = Query(QString(), "getserialno", axis);
            if (LinkUnusable())
                return report.fail(LinkLostFailure());
            if (answer) {
                serial = answer.text().trimmed();
                entry["serial"] = serial;
            } else {
                report.message(
                    QString("axis %1: getserialno: %2").arg(axis).arg(answer.describe()));
                exitCode = CtlExit::FailedLines;
            }
        }
        axes << entry;
        report.line(QString("%1\t%2\t%3\t%4").arg(axis).arg(type, identify, serial));
    }
    QJsonObject &doc = report.document();
    doc["address"] = LinkPlace();
    doc["controllerType"] = Link.Controller.shownWord();
    doc["mixed"] = Link.MixedControllers;
    doc["axes"] = axes;
    return exitCode;
}
