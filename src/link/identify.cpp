#include "link/identify.h"

#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkfamily.h"
#include "link/linkstate.h"

#include <QCoreApplication>
#include <QThread>

namespace {
constexpr int DrainTimeoutMs = 50;
constexpr int MaxDrainReads = 26;
constexpr int ClosedLoopOption = 4;

enum class ScanKind { Open, Rescan };

void startScan() {
    Link.ControllerType = "unknown";
    Link.PollInterval = 125;
    Link.MixedControllers = false;
    Link.AxisPresent.fill(false);
    Link.IdentifyReply.fill(QString());
    Link.AxisCount = 0;
}

// A present axis: the first answer decides the type; later ones only tell
// whether the bus is mixed.
void recordAnswer(int axis, const QString &line, QString &first, bool &haveFirst) {
    Link.AxisPresent[axis] = true;
    Link.IdentifyReply[axis] = line;
    if (!haveFirst) {
        haveFirst = true;
        first = line;
        LookupController(line);
        if (Link.ControllerType == "dravik")
            Link.LastAxis = 1;
        else if (LinkIsOrvan())
            Link.LastAxis = 2;
    } else if (line != first && !LinkIsOrvan()) {
        Link.MixedControllers = true;
    }
    ++Link.AxisCount;
}

void askAxes(ScanKind kind, const ScanProgress &progress) {
    QString first;
    bool haveFirst = false;
    PurgeInput();
    // The operator may disconnect while events run between axes.
    for (int axis = 1; axis <= Link.LastAxis && axis <= MaxAxis && Link.LinkOpen; ++axis) {
        if (progress.cancelled && progress.cancelled())
            break;
        QCoreApplication::processEvents();
        if (progress.step)
            progress.step(axis);
        PurgeInput();
        if (kind == ScanKind::Rescan && Link.FailPort) {
            QThread::msleep(FailPortSettleMs);
            PurgeInput();
        }
        const QString sent = QString::number(axis) + " nidentify";
        const Answer answer = QueryRawLine(sent, sent.toLatin1() + LineEnd);
        // Nobody is left to answer the numbers after it.
        if (answer.kind() == AnswerKind::LinkLost)
            break;
        if (!answer)
            continue;
        if (kind == ScanKind::Open)
            Link.Connected = true;
        recordAnswer(axis, answer.text(), first, haveFirst);
    }
}
} // namespace

bool OpenLink(const ScanProgress &progress) {
    startScan();
    Link.LinkOpen = false;
    if (progress.begin)
        progress.begin(Link.LastAxis);
    if (!OpenTransport())
        return false;
    askAxes(ScanKind::Open, progress);
    return Link.AxisCount > 0;
}

bool RescanLink(const ScanProgress &progress) {
    startScan();
    if (progress.begin)
        progress.begin(Link.LastAxis);
    askAxes(ScanKind::Rescan, progress);
    Link.Connected = Link.LinkOpen && Link.AxisCount > 0;
    return Link.Connected;
}

void FindPresentAxisRange() {
    Link.LowestAxis = 0;
    Link.HighestAxis = 0;
    for (int axis = 1; axis <= Link.LastAxis && axis <= MaxAxis; ++axis) {
        if (!Link.AxisPresent[axis])
            continue;
        if (Link.LowestAxis == 0)
            Link.LowestAxis = axis;
        Link.HighestAxis = axis;
    }
}

bool DetectClosedLoop(int shownAxis) {
    if (Link.ControllerType != "tarvex-nt")
        return false;
    if (!OffersCommand(CommandTable, "getclperiod") &&
        !OffersCommand(CommandTable, "getclfactor")) {
        Link.ClosedLoop.fill(false);
        return false;
    }
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        Link.ClosedLoop[axis] = false;
        if (!Link.AxisPresent[axis])
            continue;
        // Unanswered, the option is not known to be there: the axis is not
        // offered the closed-loop dialogs.
        const Answer answer = Query(QString(), "getnoptions", axis);
        bool ok = false;
        const int options = answer.text().trimmed().toInt(&ok);
        if (answer && ok)
            Link.ClosedLoop[axis] = (options & ClosedLoopOption) == ClosedLoopOption;
    }
    return shownAxis >= 1 && shownAxis <= MaxAxis && Link.ClosedLoop[shownAxis];
}

void ReadSerialNumber() {
    Link.SerialNumber.clear();
    // Without an answer the number stays unknown (empty), never a stale reply.
    if (const Answer answer = Query("getserialno", QString(), 0))
        Link.SerialNumber = answer.text().trimmed();
    for (int read = 0; read < MaxDrainReads; ++read) {
        const QByteArray line = ReceiveLine(DrainTimeoutMs);
        QCoreApplication::processEvents();
        if (line.isEmpty())
            break;
    }
}
