// Replies of the status poll: "np", "nst", "getswst" and the error queries that an
// error bit in "nst" sets off, shown with the axis's scale factor.
// Input: a byte each for the axis, the controller's traits (bit 0: the orvan
// dialect, bit 1: no speed bit) and the locale; the scale factor as the settings
// file writes it, up to LF; the text the error line shows, up to LF; then the
// reply, as it comes off the wire. The poll steps then run with no link open, so
// every exchange of theirs goes unanswered.

#include "fuzzinput.h"
#include "link/linkstate_private.h"
#include "poll/axiserror.h"
#include "poll/mainstatus.h"
#include "poll/pollsteps.h"
#include "poll/statusword.h"
#include "units/numbertext.h"
#include "units/positiontext.h"
#include "units/unitstate.h"

#include <QLocale>

namespace {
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
    TLinkState &link = WritableLink();
    const int traits = input.choice(4);
    link.Controller.traits.dialect =
        (traits & 1) != 0 ? CommandDialect::Orvan : CommandDialect::Standard;
    link.Controller.traits.speedBit = (traits & 2) == 0;
    const QLocale locale = input.choice(2) == 0 ? QLocale::c() : QLocale(QLocale::German);
    if (const auto factor = LocalNumber(QString::fromUtf8(input.line()), QLocale::c()))
        SetScaleFactor(axis, *factor);
    const QString errorLine = QString::fromUtf8(input.line());
    const QString reply = QString::fromLatin1(input.rest());

    requirePosition(ReadPosition(reply, axis, locale));
    if (const auto word = StatusWordOf(reply)) {
        ViewOfStatusWord(*word);
        ApplyStatusWord(*word, Link.Controller.traits.speedBit, MainStatus);
    }
    const SwitchReading switches = SwitchesFromReply(reply);
    Require(switches.ok || (switches.e1 == Lamp::Grey && switches.e2 == Lamp::Grey),
            "unread switches show grey");

    link.Connected = false;
    requirePosition(PollPosition(axis, locale));
    PollStatus(axis, errorLine);
    PollSwitches(axis);
    const AxisErrorView error = DecodeAxisError(axis, errorLine);
    Require(!error.errorLine || error.errorLine->startsWith("Axis "),
            "an error message names its axis");
    return 0;
}
