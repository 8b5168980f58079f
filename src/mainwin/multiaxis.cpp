#include "mainwin/multiaxis.h"

#include "link/commandtable.h"

#include <algorithm>

namespace {

struct TypedCommand {
    QString params;
    QString command;
};

// The command starts at the first letter; everything before it is passed on as
// typed, a number that looks like an axis included. A last letter on its own
// is not searched for, so a text without letters keeps its last character as
// the command.
TypedCommand splitTyped(const QString &typed) {
    const QString text = typed.toLower().trimmed();
    qsizetype start = std::max<qsizetype>(0, text.size() - 1);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] >= 'a' && text[i] <= 'z') {
            start = i;
            break;
        }
    }
    return {text.left(start).trimmed(), text.mid(start).trimmed()};
}

CalculatorSend sendTo(const TypedCommand &typed, int axis, int replyLines) {
    const QString line =
        (typed.params + ' ' + QString::number(axis) + ' ' + typed.command).trimmed();
    return {line, typed.params, typed.command, axis, replyLines};
}
} // namespace

int TickMask(const AxisTicks &ticked) {
    int mask = 0;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (ticked[axis])
            mask |= 1 << (axis - 1);
    }
    return mask;
}

AxisTicks SelectPresent(const PerAxis<bool> &present) {
    AxisTicks ticked{};
    for (int axis = 1; axis <= MaxAxis; ++axis)
        ticked[axis] = present[axis];
    return ticked;
}

AxisTicks InvertPresent(const AxisTicks &ticked, const PerAxis<bool> &present) {
    AxisTicks inverted = ticked;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (present[axis])
            inverted[axis] = !ticked[axis];
    }
    return inverted;
}

QList<CalculatorSend> PlanCalculator(const QString &typed, const AxisTicks &ticked,
                                     const PerAxis<bool> &present, int lastAxis) {
    const int mask = TickMask(ticked);
    if (typed.isEmpty() || mask == 0)
        return {};
    const TypedCommand split = splitTyped(typed);
    const std::optional<CommandEntry> entry = FindCommand(CommandTable, split.command);
    if (!entry)
        return {};

    if (entry->usable() && entry->replyLines == 0 && split.command != "setaxisno")
        return {sendTo(split, -mask, 0)};
    // A line whose later fields are faulty still says the command has one reply.
    QList<CalculatorSend> sends;
    if (entry->key.isEmpty() || entry->replyLines != 1)
        return sends;
    for (int axis = 1; axis <= std::min(lastAxis, int(MaxAxis)); ++axis) {
        if (present[axis] && ticked[axis])
            sends << sendTo(split, axis, 1);
    }
    return sends;
}
