#include "params/paramexchange.h"

#include "common/eventwait.h"
#include "common/texttrim.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "poll/axiserror.h"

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

struct ErrorState {
    ParamRead error, stack;
    bool inError() const { return !reads(error, "0") || !reads(stack, "0"); }
};

ErrorState askErrorState(int axis, int pauseMs) {
    ErrorState state{ask({}, "gne", axis, pauseMs), ask({}, "ngsp", axis, pauseMs)};
    if (!reads(state.stack, "0"))
        SendParam({}, "nclear", axis, pauseMs);
    return state;
}

QString errorReason(const ParamRead &error, const ParamRead &stack) {
    if (!error.value)
        return "no answer to gne (" + error.missing + ')';
    if (*error.value != QLatin1String("0")) {
        bool isNumber = false;
        const int number = error.value->toInt(&isNumber);
        const std::optional<QString> text =
            isNumber ? ErrorNumberText(number) : std::optional<QString>();
        return "error " + *error.value + (text ? ": " + *text : QString());
    }
    if (!stack.value)
        return "no answer to ngsp (" + stack.missing + ')';
    return *stack.value + " parameter(s) left on the stack";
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

AxisErrorCheck ReadAxisError(int axis, int pauseMs) {
    const ErrorState state = askErrorState(axis, pauseMs);
    if (!state.inError())
        return {};
    return {true, errorReason(state.error, state.stack)};
}

bool CheckAxisError(int axis, int pauseMs) {
    return askErrorState(axis, pauseMs).inError();
}

void DrainOrvanErrors() {
    WaitForZero("ge", 0);
}
