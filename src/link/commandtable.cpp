#include "link/commandtable.h"

#include "common/textfile.h"

QStringList CommandTable;
TFoundCommand FoundCommand;

QString CommandTablePath(const QString &baseDir, const QString &controllerDir) {
    return baseDir + "/controller/" + controllerDir + "/sc2-cmds.txt";
}

bool LoadCommandTable(const QString &baseDir, const QString &controllerDir) {
    const auto lines = ReadTextLines(CommandTablePath(baseDir, controllerDir));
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

bool LookupCommand(const QString &text) {
    FoundCommand.Key.clear();
    FoundCommand.Text.clear();
    FoundCommand.ReplyLines = 0;
    FoundCommand.WaitTime = 0;

    const QString prefix = lastWord(text).toLower() + ';';
    const auto found =
        std::find_if(CommandTable.cbegin(), CommandTable.cend(),
                     [&](const QString &line) { return line.toLower().startsWith(prefix); });
    if (found == CommandTable.cend())
        return false;

    const QStringList fields = found->split(';');
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    FoundCommand.Key = field(0);
    if (FoundCommand.Key.isEmpty())
        return false;
    const auto replyLines = toInt(field(1));
    if (!replyLines)
        return false;
    FoundCommand.ReplyLines = *replyLines;
    const auto waitTime = toInt(field(2));
    if (!waitTime)
        return false;
    FoundCommand.WaitTime = *waitTime;
    FoundCommand.Text = field(3);
    if (FoundCommand.Text.isEmpty())
        return false;
    // The flag counts only when its field is closed by ";" like the others.
    FoundCommand.Flag = fields.size() > 5 && fields[4].toLower() == "true";
    return true;
}
