#include "link/commandline.h"

#include "link/commandtable.h"
#include "link/linkstate.h"

QString NormaliseCommandLine(const QString &line) {
    QString s = TrimControl(line);
    s.replace(',', '.');
    // The first character from 'A' to 'z' in code order starts the command word.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] >= 'A' && s[i] <= 'z') {
            if (i > 0 && s[i - 1] != ' ')
                s.insert(i, ' ');
            break;
        }
    }
    return HalveDoubleSpaces(s);
}

QString HalveDoubleSpaces(const QString &text) {
    QString halved;
    halved.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        halved += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return halved;
}

QString NotInCommandTableLine(const QString &line) {
    const QString word = line.trimmed().section(' ', -1);
    return "  Not sent: \"" + word +
           "\" is not in the command table (Directmode sends it as typed)";
}

QString MissingReplyText(const Answer &answer) {
    return '(' + answer.describe() + ')';
}

std::optional<CheckedCommand> CheckCommandLine(const QString &typed, bool directMode) {
    QString line = TrimControl(typed);
    if (line.isEmpty())
        return std::nullopt;
    line = NormaliseCommandLine(line);
    // A line of the table with a faulty field still names the command and gives
    // what it could be read for; direct mode awaits one reply for it instead.
    const std::optional<CommandEntry> entry = FindCommand(CommandTable, line);
    CheckedCommand checked;
    checked.keyword = entry ? entry->key : QString();
    if (checked.keyword.isEmpty() && !directMode)
        return std::nullopt;
    const bool usable = entry && entry->usable();
    checked.replyLines = usable || (entry && !directMode) ? entry->replyLines : 1;
    checked.waitSeconds = entry ? entry->waitTime : 0;
    if (!checked.keyword.isEmpty())
        line = line.left(line.size() - checked.keyword.size()) + checked.keyword;
    checked.line = line;
    return checked;
}

bool DropsTcpConnection(const CheckedCommand &command) {
    return command.keyword.startsWith("reset") && Link.UseTcp;
}
