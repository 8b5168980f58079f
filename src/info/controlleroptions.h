#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The marks of the options group, in its order.
QStringList OptionCaptions();
using OptionMarks = std::array<bool, 4>;

// "No Option" for no bits, then one mark per bit: 1 speed upgrade, 2 type 3,
// 4 closed loop.
OptionMarks MarksOfOptionBits(int bits);

struct ControllerOptions {
    // The reply to "getserialno"; none when it went unanswered.
    std::optional<QString> serialNumber;
    // None when no whole number came: the marks then show nothing rather than
    // what another axis or an earlier opening had.
    std::optional<int> bits;
    // Why each is missing ("no answer", "link lost", "not a number"), for the
    // window to say; empty when it was read.
    QString serialMissing;
    QString bitsMissing;
};

// Asks the axis for its serial number and its option bits; controllers that do
// not know "getnoptions" stay silent or answer nothing, and are asked "getoptions".
ControllerOptions ReadControllerOptions(int axis);

// "Serial No: " and the number, or what became of the question.
QString SerialNumberCaption(const ControllerOptions &options);
// "Options:", followed by why the marks are empty when they could not be read.
QString OptionsCaption(const ControllerOptions &options);
