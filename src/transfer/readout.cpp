#include "transfer/readout.h"

#include "common/eventwait.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/linkfamily.h"
#include "link/linkstate.h"
#include "transfer/settingsdownload.h"
#include "transfer/transferend.h"
#include "transfer/transferpaths.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <QCoreApplication>

namespace {
const QString Indent = QStringLiteral("   ");

QString askCurrentAxis(const QString &command, int replyLines) {
    QString reply;
    Exchange(QString(), command, Link.CurrentAxis, reply, replyLines);
    return reply.trimmed();
}

void clearErrorsBefore() {
    askCurrentAxis("gne", 1);
    WaitProcessingEvents(Link.PollInterval);
    const QString stack = askCurrentAxis("ngsp", 1);
    WaitProcessingEvents(Link.PollInterval);
    if (stack != "0")
        askCurrentAxis("nclear", 0);
}

void clearErrorsAfter() {
    WaitProcessingEvents(Link.PollInterval);
    askCurrentAxis("gne", 1);
    WaitProcessingEvents(Link.PollInterval);
    askCurrentAxis("nclear", 0);
}
} // namespace

TransferEnd ReadOut(const QStringList &readList, const QString &axisText,
                    const ReadOutSteps &steps) {
    clearErrorsBefore();
    if (!LinkIsOrvan()) {
        steps.show("Tarvex-Term internal scalefactor:");
        steps.show(Indent + ShownScaleFactor(ScaleFactorOf(1)));
    }
    for (const QString &entry : readList) {
        if (LinkUnusable())
            return TransferEnd::LinkLost;
        if (steps.stopRequested())
            break;
        const QString line = QString(entry).replace('#', axisText);
        steps.show(line);
        QString reply;
        Exchange(line, QString(), 0, reply, 1);
        reply = reply.trimmed();
        WaitProcessingEvents(Link.PollInterval);
        if (DebugLog.DebugOn) {
            WaitProcessingEvents(Link.PollInterval);
            AskErrorState();
            WaitProcessingEvents(Link.PollInterval);
            AskStackState();
        }
        steps.show(Indent + reply);
        QCoreApplication::processEvents();
    }
    if (LinkUnusable())
        return TransferEnd::LinkLost;
    clearErrorsAfter();
    return steps.stopRequested() ? TransferEnd::Stopped : TransferEnd::Completed;
}

QString ReadOutSerial(const QStringList &shown, const QString &controllerType,
                      const QString &linkSerial, int axis) {
    QString serial;
    if (HasLinkSerialNumber(controllerType)) {
        serial = linkSerial;
    } else {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].contains("serial")) {
                serial = shown.value(i + 1).trimmed();
                break;
            }
        }
    }
    serial = PaddedSerial(serial);
    if (controllerType == "orvan" || HasLinkSerialNumber(controllerType))
        serial += "-AxisNo-" + QString::number(axis);
    return serial;
}
