#include "info/controlleroptions.h"

#include "link/exchange.h"

namespace {
QString ask(const QString &command, int axis) {
    QString reply;
    Exchange(QString(), command, axis, reply, 1);
    return reply.trimmed();
}
} // namespace

QStringList OptionCaptions() {
    return {"No Option", "Speed Upgrade", "Tarvex Type 3", "Closed Loop"};
}

OptionMarks MarksOfOptionBits(int bits) {
    return {bits == 0, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

ControllerOptions ReadControllerOptions(int axis) {
    ControllerOptions options;
    options.serialNumber = ask("getserialno", axis);
    QString reply = ask("getnoptions", axis);
    if (reply.isEmpty())
        reply = ask("getoptions", axis);
    bool ok = false;
    const int bits = reply.toInt(&ok);
    if (ok)
        options.bits = bits;
    return options;
}
