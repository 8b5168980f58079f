#include "params/paramexchange.h"

#include "common/eventwait.h"
#include "common/texttrim.h"
#include "link/exchange.h"

namespace {
QString ask(const QString &params, const QString &command, int axis, int pauseMs) {
    QString reply;
    Exchange(params, command, axis, reply, 1);
    WaitProcessingEvents(pauseMs);
    return TrimControl(reply);
}
} // namespace

void SendParam(const QString &params, const QString &command, int axis, int pauseMs) {
    QString none;
    Exchange(params, command, axis, none, 0);
    WaitProcessingEvents(pauseMs);
}

QString ReadParam(const QString &command, int axis, const ParamPacing &pacing,
                  const QString &params, QString *silentError) {
    const QString value = ask(params, command, axis, pacing.pauseMs);
    if (value.isEmpty() && pacing.clearAfterSilentRead) {
        const QString error = ask({}, "gne", axis, pacing.pauseMs);
        SendParam({}, "nclear", axis, pacing.pauseMs);
        if (silentError)
            *silentError = error;
    }
    return value;
}

bool CheckAxisError(int axis, int pauseMs) {
    const QString error = ask({}, "gne", axis, pauseMs);
    const QString stack = ask({}, "ngsp", axis, pauseMs);
    if (error == "0" && stack == "0")
        return false;
    if (stack != "0")
        SendParam({}, "nclear", axis, pauseMs);
    return true;
}

void DrainOrvanErrors() {
    WaitForZero("ge", 0);
}
