#include "link/identify.h"

#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate_private.h"
#include "link/outofstep.h"
#include "link/scanledger.h"

#include <QCoreApplication>
#include <QThread>
#include <deque>
#include <optional>

namespace {
constexpr int ClosedLoopOption = 4;
// An address is asked again after a segment at most this often, and while it
// confirms itself at most this often in all.
constexpr int MaxAsksAgain = 3;
constexpr int MaxConfirmingAsks = 48;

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

// The scan asks every address for its identity. In step, a line is the
// address's answer and places it. A line while out of step may be a late
// answer to an earlier address, so it places nothing: the scan proves first
// that the link is in step (the status word of an axis it placed, or of the
// address whose answers outnumber the replies still possible), then asks that
// segment's addresses again. Each address is asked at most a few times, so the
// scan is bounded; an address never placed is not present.
class Sweep {
public:
    Sweep(ScanKind scanKind, const ScanProgress &scanProgress, const AskedAxes &askedAxes)
        : kind(scanKind), progress(scanProgress), wanted(askedAxes) {}
    void run();

private:
    bool ask(int axis);
    void confirm(int axis);
    bool settle();
    void askAgain(const QList<int> &axes);
    void place(int axis, const QString &identity);
    void sayLateAnswer() const;
    bool stopped() const {
        return !Link.LinkOpen || lost || (progress.cancelled && progress.cancelled());
    }

    ScanKind kind;
    const ScanProgress &progress;
    const AskedAxes &wanted;
    std::deque<int> todo;
    PerAxis<int> asked{};
    PerAxis<int> askedAgain{};
    std::optional<int> proven; // an axis known present: the marker's
    ScanLedger ledger;
    QString first;
    bool haveFirst = false;
    bool lost = false;
};

void Sweep::run() {
    for (int axis = 1; axis <= Link.LastAxis && axis <= MaxAxis; ++axis) {
        if (wanted[axis])
            todo.push_back(axis);
    }
    for (;;) {
        if (stopped())
            break;
        QCoreApplication::processEvents();
        if (Link.OutOfStep && proven && !settle())
            proven.reset(); // its status word did not come: it proves nothing now
        // Lines came while out of step and nothing proved where they belong:
        // their addresses are asked once more, now that late replies had time.
        if (todo.empty() && Link.OutOfStep && !proven)
            askAgain(ledger.askAgain());
        if (todo.empty() || stopped())
            break;
        const int axis = todo.front();
        todo.pop_front();
        if (axis > Link.LastAxis || Link.AxisPresent[axis])
            continue;
        if (asked[axis] == 0 && progress.step)
            progress.step(axis);
        if (kind == ScanKind::Rescan && Link.FailPort) {
            if (!Link.OutOfStep)
                PurgeInput();
            QThread::msleep(FailPortSettleMs);
            if (!Link.OutOfStep)
                PurgeInput();
        }
        if (!ask(axis))
            break;
    }
    sayLateAnswer();
}

// False when the link is gone: nobody is left to answer the numbers after it.
bool Sweep::ask(int axis) {
    const UnprovenAnswer heard = AskUnproven(QString::number(axis) + " nidentify");
    ++asked[axis];
    if (heard.answer.kind() == AnswerKind::LinkLost) {
        lost = true;
        return false;
    }
    std::optional<ScanLedger::Heard> line;
    if (heard.answer)
        line = ScanLedger::Heard{heard.answer.text(), heard.heardMs, false};
    ledger.record(axis, heard.askedMs, Link.ReplyWaitMs, heard.inStep, line);
    if (heard.inStep && heard.answer)
        place(axis, heard.answer.text());
    else if (heard.answer && !proven)
        confirm(axis);
    return true;
}

// Out of step with no axis known: the address is there for sure once it answers
// more often than the earlier questions can still send replies.
void Sweep::confirm(int axis) {
    const int earlier = ledger.earlierRepliesPossible();
    if (!StatusMarkerAllowed())
        return;
    for (int answers = 1; answers <= earlier; ++answers) {
        if (asked[axis] >= MaxConfirmingAsks || stopped())
            return;
        const UnprovenAnswer heard = AskUnproven(QString::number(axis) + " nidentify");
        ++asked[axis];
        if (heard.answer.kind() == AnswerKind::LinkLost)
            lost = true;
        std::optional<ScanLedger::Heard> line;
        if (heard.answer)
            line = ScanLedger::Heard{heard.answer.text(), heard.heardMs, false};
        ledger.record(axis, heard.askedMs, Link.ReplyWaitMs, false, line);
        if (!heard.answer)
            return;
    }
    proven = axis;
}

// Back in step on the proven axis's status word; the segment's addresses are
// asked again unless it heard nothing at all.
bool Sweep::settle() {
    const SettleOutcome outcome = SettleOnStatusOf(*proven);
    QList<ScanLedger::Heard> lines;
    for (const ReadLine &line : outcome.discarded)
        lines << ScanLedger::Heard{line.text, line.readMs, line.waited};
    ledger.discarded(lines);
    if (!outcome.inStep)
        return false;
    askAgain(ledger.closeSegment());
    return true;
}

void Sweep::askAgain(const QList<int> &axes) {
    for (auto it = axes.crbegin(); it != axes.crend(); ++it) {
        if (!Link.AxisPresent[*it] && askedAgain[*it] < MaxAsksAgain) {
            ++askedAgain[*it];
            todo.push_front(*it);
        }
    }
}

void Sweep::place(int axis, const QString &identity) {
    if (kind == ScanKind::Open)
        WritableLink().Connected = true;
    recordAnswer(axis, identity, first, haveFirst);
    if (!proven)
        proven = axis;
}

void Sweep::sayLateAnswer() const {
    if (const auto late = ledger.firstLate(Link.AxisPresent))
        NoteLateReply(QString::number(late->axis) + " nidentify", late->askedMs, late->readMs,
                      late->waited);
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
    PurgeInput();
    Sweep(ScanKind::Open, progress, asked).run();
    return Link.AxisCount > 0;
}

bool RescanLink(const ScanProgress &progress) {
    // Replies owed from before go first, while the axes that can prove it are known.
    SettleLettingEventsThrough();
    if (!Link.OutOfStep)
        PurgeInput();
    startScan();
    if (progress.begin)
        progress.begin(Link.LastAxis);
    const AskedAxes every = EveryAxis();
    Sweep(ScanKind::Rescan, progress, every).run();
    WritableLink().Connected = Link.LinkOpen && Link.AxisCount > 0;
    return Link.Connected;
}

QList<int> PresentAxes() {
    QList<int> axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (Link.AxisPresent[axis])
            axes << axis;
    }
    return axes;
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
    const int old = Link.CurrentAxis;
    const QString identity = old >= 1 && old <= MaxAxis ? Link.IdentifyReply[old] : QString();
    scan.LowestAxis = scan.HighestAxis = axis;
    scan.AxisPresent.fill(false);
    scan.AxisPresent[axis] = true;
    scan.IdentifyReply.fill(QString());
    scan.IdentifyReply[axis] = identity;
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
    // Some controllers send further lines with it: the next question first
    // proves that they are past.
    ExpectSurplusLines();
}
