// Replies of the status poll: "np", "nst", "getswst" and the error queries that an
// error bit in "nst" sets off, shown with the axis's scale factor.
// Input: a byte each for the axis, the controller type and the locale; the scale
// factor as the settings file writes it, up to LF; the text the error line shows,
// up to LF; then the reply, as it comes off the wire. With no link open every
// exchange of the poll returns that same reply.

#include "fuzzinput.h"
#include "link/linkstate.h"
#include "poll/axiserror.h"
#include "poll/mainstatus.h"
#include "poll/pollsteps.h"
#include "poll/statusword.h"
#include "units/numbertext.h"
#include "units/positiontext.h"
#include "units/unitstate.h"

#include <QLocale>
#include <array>

namespace {
const std::array<QString, 6> Types = {"tarvex", "tarvex-nt", "orvan",
                                      "dravik", "kalvion",   "unknown"};

void requirePosition(const PositionReading &reading) {
    if (!reading.valid) {
        Require(reading.text == InvalidPositionText, "an untrusted position shows hashes");
        return;
    }
    Require(reading.text.startsWith('+') || reading.text.startsWith('-'),
            "a position starts with its sign");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    ResetLinkState();
    ResetUnits();
    MainStatus = TMainStatus();
    const int axis = 1 + input.choice(MaxAxis);
    Link.ControllerType = Types[input.choice(int(Types.size()))];
    const QLocale locale = input.choice(2) == 0 ? QLocale::c() : QLocale(QLocale::German);
    if (const auto factor = LocalNumber(QString::fromUtf8(input.line()), QLocale::c()))
        SetScaleFactor(axis, *factor);
    const QString errorLine = QString::fromUtf8(input.line());
    const QString reply = QString::fromLatin1(input.rest());

    requirePosition(ReadPosition(reply, axis, locale));
    if (const auto word = StatusWordOf(reply)) {
        ViewOfStatusWord(*word);
        ApplyStatusWord(*word, Link.ControllerType, MainStatus);
    }
    const SwitchReading switches = SwitchesFromReply(reply);
    Require(switches.ok || (switches.e1 == Lamp::Grey && switches.e2 == Lamp::Grey),
            "unread switches show grey");

    Link.Connected = false;
    requirePosition(PollPosition(axis, locale));
    PollStatus(axis, errorLine);
    PollSwitches(axis);
    const AxisErrorView error = DecodeAxisError(axis, errorLine);
    Require(!error.errorLine || error.errorLine->startsWith("Axis "),
            "an error message names its axis");
    return 0;
}
