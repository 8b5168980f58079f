#pragma once

#include "link/linkstate.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ticks of the calculator's check group, index = axis number (0 unused).
using AxisTicks = PerAxis<bool>;

// 2^(axis-1) summed over the ticked axes; 0 when none is ticked.
int TickMask(const AxisTicks &ticked);

// "Sel": exactly the present axes. "Inv": flips the present axes only; ticks of
// absent axes stay, and with them their bits in the group address.
AxisTicks SelectPresent(const PerAxis<bool> &present);
AxisTicks InvertPresent(const AxisTicks &ticked, const PerAxis<bool> &present);

// One line of the calculator, as ExecCommand receives it from the calculator.
struct CalculatorSend {
    QString line; // params, address, command; what goes on the wire
    QString params;
    QString command;
    int axis = 0; // a negative group address or one axis
    int replyLines = 0;
};

// What the typed text sends to the ticked axes: a command without reply goes
// once to the group address, a command with one reply line to every ticked
// present axis up to LastAxis in turn. Commands with more reply lines, unknown
// commands and "setaxisno" (which would renumber every axis of the group) send
// nothing. Looks the command up in the command table (FindCommand).
QList<CalculatorSend> PlanCalculator(const QString &typed, const AxisTicks &ticked,
                                     const PerAxis<bool> &present, int lastAxis);
