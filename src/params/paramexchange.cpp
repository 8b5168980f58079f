#include "params/paramexchange.h"

#include "common/eventwait.h"
#include "common/texttrim.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"

namespace {
ParamRead gone() {
    return {std::nullopt,
            LinkLost() ? QStringLiteral("link lost") : QStringLiteral("not connected"), true};
}

ParamRead ask(const QString &params, const QString &command, int axis, int pauseMs) {
    if (LinkUnusable())
        return gone();
    const Answer answer = Query(params, command, axis);
    if (answer.kind() == AnswerKind::LinkLost)
        return gone();
    WaitProcessingEvents(pauseMs);
    const QString value = TrimControl(answer.text());
    if (!answer)
        return {std::nullopt, answer.describe()};
    if (value.isEmpty())
        return {std::nullopt, QStringLiteral("empty reply")};
    return {value, {}};
}

bool reads(const ParamRead &read, const char *expected) {
    return read.value == QLatin1String(expected);
}
} // namespace

QString MissingNote(const ParamRead &read) {
    return read.missing.isEmpty() ? QString() : '(' + read.missing + ')';
}

void SendParam(const QString &params, const QString &command, int axis, int pauseMs) {
    if (LinkUnusable())
        return;
    Send(params, command, axis);
    WaitProcessingEvents(pauseMs);
}

ParamRead ReadParam(const QString &command, int axis, const ParamPacing &pacing,
                    const QString &params) {
    const ParamRead read = ask(params, command, axis, pacing.pauseMs);
    if (!read.value && !read.linkLost && pacing.clearAfterSilentRead) {
        (void)ask({}, "gne", axis, pacing.pauseMs);
        SendParam({}, "nclear", axis, pacing.pauseMs);
    }
    return read;
}

bool CheckAxisError(int axis, int pauseMs) {
    const ParamRead error = ask({}, "gne", axis, pauseMs);
    const ParamRead stack = ask({}, "ngsp", axis, pauseMs);
    if (reads(error, "0") && reads(stack, "0"))
        return false;
    if (!reads(stack, "0"))
        SendParam({}, "nclear", axis, pauseMs);
    return true;
}

void DrainOrvanErrors() {
    WaitForZero("ge", 0);
}
