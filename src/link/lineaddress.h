#pragma once

#include <QList>
#include <QString>

// Whom a command line goes to. A line reads "parameters axis command": the
// number before the command word is the axis, a negative one a group (minus the
// sum of 2^(axis-1) over its members), -65535 every controller. A line of one
// word, or whose word before the command is no axis, goes to none in particular:
// the controllers take it as a whole line.
struct LineAddress {
    enum class To { NoAxis, Axes, EveryAxis };
    To to = To::NoAxis;
    QList<int> axes; // with Axes: the members, ascending

    bool operator==(const LineAddress &) const = default;
};

LineAddress AddressOf(const QString &line);
