/*
 * Turns the controller's serial-number and option-bit replies into captions and check marks for
 * the options window, keeping the reason for each value that could not be read.
 */
#include "info/controlleroptions.h"

#include "link/exchange.h"

QStringList OptionCaptions() {
    return {"No Option", "Speed Upgrade", "Tarvex Type 3", "Closed Loop"};
}

OptionMarks MarksOfOptionBits(int bits) {
    // Example: bits 5 gives {false, true, false, true}, and bits 0 sets only the first mark; bits
    // above 4 are ignored.
    return {bits == 0, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

ControllerOptions ReadControllerOptions(int axis) {
    ControllerOptions options;
    const Answer serial = Query(QString(), "getserialno", axis);
    if (serial)
        options.serialNumber = serial.text().trimmed();
    else
        options.serialMissing = serial.describe();
    // Once the link is lost, the second query is skipped and the serial answer is reused, so
    // bitsMissing also reports the lost link.
    Answer bits =
        serial.kind() == AnswerKind::LinkLost ? serial : Query(QString(), "getnoptions", axis);
    if (bits.kind() != AnswerKind::LinkLost && bits.text().trimmed().isEmpty())
        bits = Query(QString(), "getoptions", axis);
    bool ok = false;
    const int value = bits.text().trimmed().toInt(&ok);
    if (ok)
        options.bits = value;
    else
        options.bitsMissing = bits ? QStringLiteral("not a number") : bits.describe();
    return options;
}

QString SerialNumberCaption(const ControllerOptions &options) {
    return "Serial No: " + options.serialNumber.value_or('(' + options.serialMissing + ')');
}

QString OptionsCaption(const ControllerOptions &options) {
    const QString caption = QStringLiteral("Options:");
    return options.bits ? caption : caption + " (" + options.bitsMissing + ')';
}
