/*
 * Polls every present axis at a fixed interval and reports what each one answered, as a streamed
 * JSON record and a tab-separated line per axis and poll. RunWatch opens the link and installs an
 * empty interrupt handler. It then loops until the count is reached or the wait is interrupted.
 * readAxis asks for the position and the status word, and for the machine error only when the word
 * reports an axis error. Questions without a usable answer are listed in the state, appear as
 * nulls or "-" in the output and make the exit code FailedLines; a link that becomes unusable ends
 * the watch at once.
 */
#include "ctl/ctlcommands.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlsetup.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "poll/statusword.h"
#include "units/numbertext.h"
#include "units/positiontext.h"
#include "units/unitstate.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>

namespace {
// What one poll found of an axis; nothing where the axis did not answer.
struct AxisState {
    int axis = 0;
    std::optional<double> controllerPosition;
    std::optional<bool> moving;
    std::optional<int> error; // the machine error, 0 while the status word reports none
    QStringList unanswered;   // the questions without a usable answer
};

// As the status panel reads an axis: position and status word, and the error
// number only when the word reports one.
AxisState readAxis(int axis) {
    AxisState state;
    state.axis = axis;
    const Answer position = Query(QString(), "np", axis);
    // A position counts only when its reply reads as a valid position for the axis; the number is
    // kept in controller units and converted only on output.
    if (position && ReadPosition(position.text(), axis).valid)
        state.controllerPosition = ReplyNumber(position.text());
    else
        state.unanswered << "np";
    const Answer status = Query(QString(), "nst", axis);
    const auto word = status ? StatusWordOf(status.text()) : std::nullopt;
    // Without a status word neither moving nor the error can be known, so the machine error is not
    // asked for.
    if (!word) {
        state.unanswered << "nst";
        return state;
    }
    state.moving = StatusWordMoving(*word);
    if (!ViewOfStatusWord(*word).axisError) {
        state.error = 0;
        return state;
    }
    const Answer error = Query(QString(), "gme", axis);
    bool ok = false;
    const int number = error.text().trimmed().toInt(&ok);
    // The error is kept only when an answer came and its trimmed text is a whole number.
    if (error && ok)
        state.error = number;
    else
        state.unanswered << "gme";
    return state;
}

// Takes any optional; an empty one becomes JSON null.
QJsonValue orNull(const auto &value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject toJson(const AxisState &state, const QString &time, int poll) {
    QJsonObject json{
        {"time", time},
        {"poll", poll},
        {"axis", state.axis},
        {"position", state.controllerPosition
                         ? QJsonValue(StageValue(*state.controllerPosition, state.axis))
                         : QJsonValue()},
        {"unit", Units.UnitName[state.axis]},
        {"moving", orNull(state.moving)},
        {"error", orNull(state.error)}};
    // The "unanswered" key appears only when some question failed, so a fully answered poll has no
    // such key.
    if (!state.unanswered.isEmpty())
        json["unanswered"] = QJsonArray::fromStringList(state.unanswered);
    return json;
}

// "2026-12-16T02:00:00.125Z\t1\t+0012.500000\tmm\tidle\t0"
QString toLine(const AxisState &state, const QString &time) {
    const QString unknown = QStringLiteral("-");
    return QStringList{time,
                       QString::number(state.axis),
                       state.controllerPosition
                           ? PositionText(*state.controllerPosition, state.axis, QLocale::c())
                           : unknown,
                       Units.UnitName[state.axis],
                       state.moving ? (*state.moving ? "moving" : "idle") : unknown,
                       state.error ? QString::number(*state.error) : unknown}
        .join('\t');
}
} // namespace

// Only asks: an end by Ctrl+C or SIGTERM is the watch's normal end, and no
// stop character goes out, whatever the axes are doing.
int RunWatch(CtlContext &context) {
    CtlReport &report = context.report;
    const CtlOptions &options = context.options;
    report.streamRecords();
    if (const auto failed = OpenLinkFor(context, std::nullopt))
        return *failed;
    // The handler does nothing; an interrupt ends the watch only through waitUnlessInterrupted
    // returning false below.
    context.interrupt.onInterrupt([] {});
    int exitCode = CtlExit::Done;
    int polls = 0;
    QElapsedTimer clock;
    clock.start();
    // Without a count, the watch runs until it is interrupted.
    while (!options.count || polls < *options.count) {
        // Each poll is due at a fixed offset from the start, so a slow poll does not push later
        // ones back. With 500 ms and polls at 2, the due time is 1000 ms; if 1200 ms have already
        // passed, the wait is 0 and the poll runs at once.
        const qint64 due = qint64(polls) * options.intervalMs;
        if (!context.interrupt.waitUnlessInterrupted(int(qMax<qint64>(0, due - clock.elapsed()))))
            break;
        ++polls;
        for (int axis = 1; axis <= MaxAxis; ++axis) {
            if (!Link.AxisPresent[axis])
                continue;
            const AxisState state = readAxis(axis);
            // This is checked after each axis, so a lost link ends the watch before that axis is
            // recorded.
            if (LinkUnusable())
                return report.fail(LinkLostFailure());
            if (!state.unanswered.isEmpty())
                exitCode = CtlExit::FailedLines;
            // The time is taken after the axis has answered, so each axis of one poll carries its
            // own timestamp.
            const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            report.record(toJson(state, time, polls));
            report.line(toLine(state, time));
        }
    }
    // Only complete polls reach this point, since a lost link returns from inside the loop.
    report.document()["polls"] = polls;
    return exitCode;
}
