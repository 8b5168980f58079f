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
    QString serialNumber;    // the reply to "getserialno", empty when none came
    std::optional<int> bits; // none when the reply was not a whole number
};

// Asks the axis for its serial number and its option bits; controllers that do
// not know "getnoptions" are asked "getoptions".
ControllerOptions ReadControllerOptions(int axis);
