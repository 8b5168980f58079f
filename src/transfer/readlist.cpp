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

// A name the table lists twice is read as its first line says, each time.
QStringList BuildReadList(const QStringList &table) {
    QStringList entries;
    for (const QString &line : table) {
        const auto entry = FindCommand(table, line.section(';', 0, 0));
        if (!entry || !entry->usable() || entry->replyLines <= 0)
            continue;
        const QString separator = entry->flag ? " # " : " ";
        if (entry->text == "0-0") {
            if (entry->key != "getaxisno")
                entries << separator + entry->key;
            continue;
        }
        for (const QString &parameter : parametersOf(entry->text))
            entries << parameter + separator + entry->key;
    }
    return entries;
}
