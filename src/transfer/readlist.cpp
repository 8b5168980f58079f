#include "transfer/readlist.h"

#include "link/commandtable.h"
#include "link/linkstate.h"

#include <algorithm>
#include <optional>

namespace {
std::optional<int> wholeNumber(const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QStringList parametersOf(const QString &range) {
    QStringList parameters;
    if (range.contains(',')) {
        for (const QString &element : range.split(',')) {
            if (wholeNumber(element))
                parameters << element;
        }
        return parameters;
    }
    const QStringList bounds = range.split('-');
    const auto from = wholeNumber(bounds.value(0));
    const auto to = wholeNumber(bounds.value(1));
    if (bounds.size() != 2 || !from || !to)
        return {};
    // The parameters of a read command number the axes' own items (user
    // variables, selected positions), never more than there are axes; a range
    // reaching further is a faulty table that would make the list endless.
    for (int parameter = *from; parameter <= std::min(*to, MaxAxis); ++parameter)
        parameters << QString::number(parameter);
    return parameters;
}
} // namespace

QStringList BuildReadList() {
    QStringList entries;
    for (const QString &line : QStringList(CommandTable)) {
        if (!LookupCommand(line.section(';', 0, 0)) || FoundCommand.ReplyLines <= 0)
            continue;
        const QString command = FoundCommand.Key;
        const QString separator = FoundCommand.Flag ? " # " : " ";
        if (FoundCommand.Text == "0-0") {
            if (command != "getaxisno")
                entries << separator + command;
            continue;
        }
        for (const QString &parameter : parametersOf(FoundCommand.Text))
            entries << parameter + separator + command;
    }
    return entries;
}
