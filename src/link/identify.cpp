#include "link/identify.h"

#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate_private.h"

#include <QCoreApplication>
#include <QThread>

namespace {
constexpr int DrainTimeoutMs = 50;
constexpr int MaxDrainReads = 26;
constexpr int ClosedLoopOption = 4;

enum class ScanKind { Open, Rescan };

void startScan() {
    TLinkState &scan = WritableLink();
    scan.Controller = ControllerType{};
    scan.PollInterval = 125;
    scan.MixedControllers = false;
    scan.AxisPresent.fill(false);
    scan.IdentifyReply.fill(QString());
    scan.AxisCount = 0;
}

// A present axis: the first answer decides the type; later ones only tell
// whether the bus is mixed.
void recordAnswer(int axis, const QString &line, QString &first, bool &haveFirst) {
    TLinkState &scan = WritableLink();
    scan.AxisPresent[axis] = true;
    scan.IdentifyReply[axis] = line;
    if (!haveFirst) {
        haveFirst = true;
        first = line;
        LookupController(line);
        if (Link.Controller.traits.scanStopsAfter > 0)
            scan.LastAxis = Link.Controller.traits.scanStopsAfter;
    } else if (line != first && Link.Controller.traits.differingAnswersMixed) {
        scan.MixedControllers = true;
    }
    ++scan.AxisCount;
}

void askAxes(ScanKind kind, const ScanProgress &progress, const AskedAxes &asked) {
    QString first;
    bool haveFirst = false;
    PurgeInput();
    // The operator may disconnect while events run between axes.
    for (int axis = 1; axis <= Link.LastAxis && axis <= MaxAxis && Link.LinkOpen; ++axis) {
        if (!asked[axis])
            continue;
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
            WritableLink().Connected = true;
        recordAnswer(axis, answer.text(), first, haveFirst);
    }
}
} // namespace

AskedAxes EveryAxis() {
    AskedAxes every;
    every.fill(true);
    return every;
}

bool OpenLink(const ScanProgress &progress, const AskedAxes &asked) {
    startScan();
    WritableLink().LinkOpen = false;
    if (progress.begin)
        progress.begin(Link.LastAxis);
    if (!OpenTransport())
        return false;
    askAxes(ScanKind::Open, progress, asked);
    return Link.AxisCount > 0;
}

bool RescanLink(const ScanProgress &progress) {
    startScan();
    if (progress.begin)
        progress.begin(Link.LastAxis);
    askAxes(ScanKind::Rescan, progress, EveryAxis());
    WritableLink().Connected = Link.LinkOpen && Link.AxisCount > 0;
    return Link.Connected;
}

void PrepareScan() {
    TLinkState &scan = WritableLink();
    scan.LastAxis = Link.LastController;
    scan.ClosedLoop.fill(false);
    scan.SerialNumber.clear();
}

void ScanUpTo(int lastAxis) {
    WritableLink().LastAxis = lastAxis;
}

void ForgetScan() {
    TLinkState &scan = WritableLink();
    scan.SerialNumber.clear();
    scan.AxisPresent.fill(false);
    scan.Controller = ControllerType{};
}

void ForgetAnsweredAxes() {
    WritableLink().AxisCount = 0;
}

void FollowRenumberedAxis(int axis) {
    TLinkState &scan = WritableLink();
    scan.LowestAxis = scan.HighestAxis = axis;
    scan.AxisPresent.fill(false);
    scan.AxisPresent[axis] = true;
}

void FindPresentAxisRange() {
    TLinkState &scan = WritableLink();
    scan.LowestAxis = 0;
    scan.HighestAxis = 0;
    for (int axis = 1; axis <= Link.LastAxis && axis <= MaxAxis; ++axis) {
        if (!Link.AxisPresent[axis])
            continue;
        if (Link.LowestAxis == 0)
            scan.LowestAxis = axis;
        scan.HighestAxis = axis;
    }
}

bool DetectClosedLoop(int shownAxis) {
    if (!Link.Controller.traits.closedLoopQuery)
        return false;
    TLinkState &scan = WritableLink();
    if (!OffersCommand(CommandTable, "getclperiod") &&
        !OffersCommand(CommandTable, "getclfactor")) {
        scan.ClosedLoop.fill(false);
        return false;
    }
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        scan.ClosedLoop[axis] = false;
        if (!Link.AxisPresent[axis])
            continue;
        // Unanswered, the option is not known to be there: the axis is not
        // offered the closed-loop dialogs.
        const Answer answer = Query(QString(), "getnoptions", axis);
        bool ok = false;
        const int options = answer.text().trimmed().toInt(&ok);
        if (answer && ok)
            scan.ClosedLoop[axis] = (options & ClosedLoopOption) == ClosedLoopOption;
    }
    return shownAxis >= 1 && shownAxis <= MaxAxis && Link.ClosedLoop[shownAxis];
}

void ReadSerialNumber() {
    TLinkState &scan = WritableLink();
    scan.SerialNumber.clear();
    // Without an answer the number stays unknown (empty), never a stale reply.
    if (const Answer answer = Query("getserialno", QString(), 0))
        scan.SerialNumber = answer.text().trimmed();
    for (int read = 0; read < MaxDrainReads; ++read) {
        const QByteArray line = ReceiveLine(DrainTimeoutMs);
        QCoreApplication::processEvents();
        if (line.isEmpty())
            break;
    }
}
