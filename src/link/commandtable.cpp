/*
 * Loads a controller type's sc2-cmds.txt into the shared CommandTable and looks commands up in it.
 * FindCommand matches the last word of a typed line against the first field of each table line,
 * then parses the other fields in order and stops at the first bad one. OffersCommand and
 * ReplyLinesOf build on its result. A failed load leaves the table empty, so each lookup in
 * CommandTable then finds nothing.
 */
#include "link/commandtable.h"

#include "common/textfile.h"

#include <algorithm>

QStringList CommandTable;

QString CommandTablePath(const QString &baseDir, const QString &controllerDir) {
    return baseDir + "/controller/" + controllerDir + "/sc2-cmds.txt";
}

bool LoadCommandTable(const QString &baseDir, const QString &controllerDir, QString *why) {
    const auto lines = ReadTextLines(CommandTablePath(baseDir, controllerDir), why);
    // Clearing on failure keeps the table of a previously loaded controller from being used for
    // the new one.
    CommandTable = lines.value_or(QStringList{});
    return lines.has_value();
}

namespace {
QString lastWord(const QString &text) {
    QString word = text.trimmed();
    for (qsizetype space = word.indexOf(' '); space >= 0; space = word.indexOf(' '))
        word = word.mid(space + 1).trimmed();
    return word;
}

std::optional<int> toInt(const QString &field) {
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

std::optional<CommandEntry> FindCommand(const QStringList &table, const QString &text) {
    // The ';' anchors the match to the whole name: "nm" matches "nm;1;0;..." but not "nms;...".
    const QString prefix = lastWord(text).toLower() + ';';
    const auto found = std::find_if(table.cbegin(), table.cend(), [&](const QString &line) {
        return line.toLower().startsWith(prefix);
    });
    if (found == table.cend())
        return std::nullopt;

    using Field = CommandEntry::Field;
    const QStringList fields = found->split(';');
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    CommandEntry entry;
    entry.key = field(0);
    if (entry.key.isEmpty()) {
        entry.faulty = Field::Key;
        return entry;
    }
    const auto replyLines = toInt(field(1));
    if (!replyLines) {
        entry.faulty = Field::ReplyLines;
        return entry;
    }
    entry.replyLines = *replyLines;
    const auto waitTime = toInt(field(2));
    if (!waitTime) {
        entry.faulty = Field::WaitTime;
        return entry;
    }
    entry.waitTime = *waitTime;
    entry.text = field(3);
    if (entry.text.isEmpty()) {
        entry.faulty = Field::Text;
        return entry;
    }
    // The flag counts only when its field is closed by ";" like the others.
    entry.flag = fields.size() > 5 && fields[4].toLower() == "true";
    return entry;
}

bool OffersCommand(const QStringList &table, const QString &text) {
    const auto entry = FindCommand(table, text);
    return entry && entry->usable();
}

int ReplyLinesOf(const QStringList &table, const QString &text) {
    const auto entry = FindCommand(table, text);
    return entry ? entry->replyLines : 0;
}
