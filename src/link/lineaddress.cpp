/*
 * Reads whom a command line addresses from its second-to-last word: one axis, a group decoded from
 * its bit sum, or every axis.
 */
#include "link/lineaddress.h"

#include "link/linkstate.h"

#include <QStringList>

namespace {
// With MaxAxis 16 this is 65535, the header's every-controller number.
constexpr int EveryAxisMask = (1 << MaxAxis) - 1;
}

LineAddress AddressOf(const QString &line) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {};
    bool ok = false;
    // "100 3 pm" gives 3; "1 gnv" gives 1.
    const int number = words[words.size() - 2].toInt(&ok);
    // Zero, axes above 16, sums beyond -65535 and words that are no number all fall back to no
    // particular axis.
    if (!ok || number == 0 || number > MaxAxis || number < -EveryAxisMask)
        return {};
    if (number > 0)
        return {LineAddress::To::Axes, {number}};
    if (-number == EveryAxisMask)
        return {LineAddress::To::EveryAxis, {}};
    // Bit axis-1 of the sum marks each member: -5 is -(1+4), giving axes 1 and 3, ascending
    // because the loop counts up.
    LineAddress group{LineAddress::To::Axes, {}};
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if ((-number >> (axis - 1)) & 1)
            group.axes << axis;
    }
    return group;
}
