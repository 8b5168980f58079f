#include "link/outofstep.h"

#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/latereply.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate_private.h"
#include "link/owedreplies.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
// Long work looks at its Stop and repaints this often while it waits.
constexpr int SliceMs = 25;
// How long work that lets events through waits for a marker's reply.
constexpr int ResyncLettingEventsMs = 2000;
// An owed reply that has not come this long after its question is given up.
constexpr qint64 OwedHorizonMs = 10000;
// The debug log shows this many discarded lines of one resynchronisation, then counts.
constexpr int MaxLoggedLines = 64;
// A lengthened wait leaves this much room above the latest reply seen, in steps
// of WaitStepMs.
constexpr int WaitRoomPercent = 125;
constexpr int WaitStepMs = 25;

struct OutOfStepState {
    OwedReplies owed;
    bool lateSaid = false;
    // The last resynchronisation heard no line at all: the controller is silent
    // or far behind, and a long wait before each question would only slow work
    // down (a silent controller's export would take a minute).
    bool heardNothing = false;
};

OutOfStepState &owedState() {
    static OutOfStepState instance;
    return instance;
}

// The question a resynchronisation asks, and of which axis.
struct Plan {
    int axis = 0;
    Marker marker = Marker::Identity;
    QString identity; // the identify reply the marker expects
};

bool present(int axis) {
    return axis >= 1 && axis <= MaxAxis && Link.AxisPresent[axis];
}

std::optional<int> firstPresentAxis(bool withIdentity) {
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (present(axis) && (!withIdentity || !Link.IdentifyReply[axis].isEmpty()))
            return axis;
    }
    return std::nullopt;
}

std::optional<Plan> planFor(Marker marker) {
    const auto axis = firstPresentAxis(marker == Marker::Identity);
    if (!axis)
        return std::nullopt;
    return Plan{*axis, marker, marker == Marker::Identity ? Link.IdentifyReply[*axis] : QString()};
}

std::optional<Plan> cheapestPlan() {
    const bool statusAllowed = StatusMarkerAllowed();
    const Marker marker = owedState().owed.exactMarker(statusAllowed);
    if (auto plan = planFor(marker))
        return plan;
    if (marker == Marker::Identity && statusAllowed)
        return planFor(Marker::Status);
    return std::nullopt;
}

// An identity may come glued to the rest of a line that never ended (a late
// reply cut short): it still is one reply, the marker's or an owed identify's.
bool looksLikeMarkerReply(const Plan &plan, const QString &text) {
    return plan.marker == Marker::Identity ? text.endsWith(plan.identity) : IsWholeNumber(text);
}

QString markerLine(const Plan &plan) {
    return QString::number(plan.axis) + (plan.marker == Marker::Identity ? " nidentify" : " nst");
}

void goOutOfStep() {
    WritableLink().OutOfStep = true;
}

// Reads one line for a resynchronisation: the line and when, or nothing when the
// wait is over or the link gone.
std::optional<ReadLine> readLine(const QDeadlineTimer &deadline, bool lettingEventsThrough) {
    for (;;) {
        // Events go through before each line too, not only while none comes: a
        // quick proof still lets Stop, Escape and the window's paint run.
        if (lettingEventsThrough) {
            QCoreApplication::processEvents();
            if (!Link.LinkOpen)
                return std::nullopt;
        }
        const qint64 left = deadline.remainingTime();
        const int wait = int(lettingEventsThrough ? std::min<qint64>(SliceMs, left) : left);
        const QByteArray raw = ReceiveLine(wait);
        WritableLink().LastError = TransportError();
        if (Link.LastError == LinkError::Ok)
            return ReadLine{QString::fromLatin1(raw).remove('"'), LinkClockMs(), false};
        if (Link.LastError != LinkError::TimedOut || LinkLost() || deadline.hasExpired())
            return std::nullopt;
    }
}

// Asks the plan's marker and reads until its reply: see the header for why that
// proves where the replies stand.
SettleOutcome resynchronise(const Plan &plan, int waitMs, bool lettingEventsThrough) {
    OwedReplies &owed = owedState().owed;
    owed.forgetAskedBefore(LinkClockMs() - OwedHorizonMs);
    std::optional<OwedQuestion> oldest;
    if (const OwedQuestion *question = owed.oldest())
        oldest = *question;
    int before = owed.lookingLike(plan.marker);
    int seen = 0;
    SettleOutcome outcome;
    const auto discard = [&](const ReadLine &line) {
        if (outcome.discarded.size() < MaxLoggedLines)
            WriteDebugLine(ElapsedStamp(), "  discarded >" + line.text + "<");
        outcome.discarded << line;
        if (oldest)
            NoteLateReply(oldest->line, oldest->askedMs, line.readMs, line.waited);
    };
    const QDeadlineTimer deadline(waitMs);
    // What waits already came before the marker's reply can: it is owed, or it
    // came unasked, and either way it goes.
    while (!deadline.hasExpired()) {
        const auto raw = PollLine();
        if (!raw)
            break;
        const ReadLine line{QString::fromLatin1(*raw).remove('"'), LinkClockMs(), true};
        if (looksLikeMarkerReply(plan, line.text)) {
            owed.settleOneLike(plan.marker);
            before = std::max(before, ++seen);
        }
        discard(line);
    }
    const QString asked = markerLine(plan);
    const qint64 askedMs = LinkClockMs();
    SendText(asked.toLatin1() + LineEnd);
    WriteDebugLine(ElapsedStamp(), asked);
    owed.owe({asked, plan.marker == Marker::Identity ? ReplyLook::Identity : ReplyLook::Status,
              askedMs, true});
    while (const auto line = readLine(deadline, lettingEventsThrough)) {
        if (!looksLikeMarkerReply(plan, line->text) || ++seen <= before) {
            if (looksLikeMarkerReply(plan, line->text))
                owed.settleOneLike(plan.marker);
            discard(*line);
            continue;
        }
        WriteDebugLine(ElapsedStamp(), "  >" + line->text + "< in step");
        owed.clear();
        WritableLink().OutOfStep = false;
        outcome.inStep = true;
        break;
    }
    if (outcome.discarded.size() > MaxLoggedLines)
        WriteDebugLine(
            ElapsedStamp(),
            QString("  discarded %1 more lines").arg(outcome.discarded.size() - MaxLoggedLines));
    if (!outcome.inStep)
        WriteDebugLine(ElapsedStamp(), "  still out of step");
    owedState().heardNothing = !outcome.inStep && outcome.discarded.isEmpty();
    return outcome;
}

void lengthenWaitFor(int afterMs) {
    const int roomy = (afterMs * WaitRoomPercent / 100 + WaitStepMs - 1) / WaitStepMs * WaitStepMs;
    const int wait = std::min(roomy, LongestReplyTimeoutMs);
    if (wait <= Link.ReplyWaitMs)
        return;
    WritableLink().ReplyWaitMs = wait;
    WriteDebugLine(ElapsedStamp(), QString("  replies awaited up to %1 ms from now on").arg(wait));
}
} // namespace

qint64 LinkClockMs() {
    return QDeadlineTimer::current().deadline();
}

void StartInStep() {
    owedState().owed.clear();
    owedState().lateSaid = false;
    owedState().heardNothing = false;
    WritableLink().OutOfStep = false;
    WritableLink().ReplyWaitMs = ReplyTimeoutMs;
}

// In step, a line waiting before a question was asked by nobody (a surplus, or
// a reply later than the link's horizon): the link is out of step.
void LookForUnaskedLines() {
    if (Link.OutOfStep)
        return;
    // What lies beyond these lines is left to the proof that follows.
    for (int read = 0; read < MaxLoggedLines; ++read) {
        const auto raw = PollLine();
        if (!raw)
            break;
        WriteDebugLine(ElapsedStamp(), "  unasked >" + QString::fromLatin1(*raw) + "<");
        goOutOfStep();
    }
}

void OweReply(const QString &line, qint64 askedMs) {
    owedState().owed.owe({line, LookOfQuestion(line), askedMs, false});
    goOutOfStep();
}

void ExpectSurplusLines() {
    goOutOfStep();
}

bool SettleBeforeQuestion() {
    LookForUnaskedLines();
    if (!Link.OutOfStep)
        return true;
    if (owedState().owed.full())
        return false;
    const auto plan = cheapestPlan();
    return plan && resynchronise(*plan, Link.ReplyWaitMs, false).inStep;
}

void SettleLettingEventsThrough() {
    // After a long wait that heard nothing, each question's own proof (as long
    // as a reply would take) reads the late reply whenever it comes.
    if (!Link.OutOfStep || !Link.Connected || owedState().owed.full() || owedState().heardNothing)
        return;
    if (const auto plan = cheapestPlan())
        (void)resynchronise(*plan, ResyncLettingEventsMs, true);
}

SettleOutcome SettleOnStatusOf(int axis) {
    if (!Link.OutOfStep)
        return {true, {}};
    if (owedState().owed.full())
        return {};
    return resynchronise(Plan{axis, Marker::Status, {}}, ResyncLettingEventsMs, true);
}

bool StatusMarkerAllowed() {
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (present(axis) && IsWholeNumber(Link.IdentifyReply[axis]))
            return false;
    }
    return true;
}

void NoteLateReply(const QString &question, qint64 askedMs, qint64 readMs, bool waited) {
    const int afterMs = int(std::max<qint64>(0, readMs - askedMs));
    const int timeoutMs = Link.ReplyWaitMs;
    if (!waited)
        lengthenWaitFor(afterMs);
    if (std::exchange(owedState().lateSaid, true))
        return;
    const LateReply late{question.trimmed(), afterMs, waited, timeoutMs, Link.ReplyWaitMs};
    WriteDebugLine(ElapsedStamp(), "  " + LateReplyNote(late));
    emit LateReplies::notifier().firstOfConnection(late);
}
