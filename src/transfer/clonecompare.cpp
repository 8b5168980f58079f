/*
 * Checks a clone file against the values an axis reports now. The file's command lines are
 * collected with their line numbers. The template and live bodies are then walked side by side,
 * and each template set command is paired with the next unpaired file line that ends in it. A
 * difference is recorded where the two values disagree or either is missing. File lines that no
 * template line claimed are reported whole at the end, using the paired flag that the walk sets.
 */
#include "transfer/clonecompare.h"

#include "transfer/cloneline.h"
#include "units/numbertext.h"

namespace {
struct FileCommand {
    int line; // from 1
    QString text;
    bool paired = false;
};

QList<FileCommand> commandLinesOf(const QStringList &fileLines) {
    QList<FileCommand> commands;
    for (int i = 0; i < fileLines.size(); ++i) {
        const QString line = fileLines[i].trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            commands << FileCommand{i + 1, line};
    }
    return commands;
}

// The value in front of the set command; nothing when the line is not one of it.
std::optional<QString> valueBefore(const QString &line, const QString &command) {
    if (line.startsWith('#') || !line.endsWith(' ' + command))
        return std::nullopt;
    // Example: line "1.0 % snv" with command "% snv" gives "1.0"; the blank before the command
    // keeps "x% snv" from matching.
    return line.left(line.size() - command.size()).trimmed();
}

FileCommand *nextWith(QList<FileCommand> &commands, const QString &command) {
    for (FileCommand &candidate : commands) {
        // Taking the first unpaired match in file order pairs the n-th template line of a command
        // with the n-th file line of it.
        if (!candidate.paired && valueBefore(candidate.text, command))
            return &candidate;
    }
    return nullptr;
}
} // namespace

bool SameCloneValue(const QString &a, const QString &b) {
    const QStringList left = a.split(' ', Qt::SkipEmptyParts);
    const QStringList right = b.split(' ', Qt::SkipEmptyParts);
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        const auto x = ReplyNumber(left[i]);
        const auto y = ReplyNumber(right[i]);
        // Words are compared by value only when both parse as numbers; "10" against "ten" falls
        // back to text and differs.
        if (x && y ? *x != *y : left[i] != right[i])
            return false;
    }
    return true;
}

CloneComparison CompareCloneValues(const QStringList &fileLines, const QStringList &templateBody,
                                   const QStringList &liveBody) {
    QList<FileCommand> commands = commandLinesOf(fileLines);
    CloneComparison comparison;
    QList<CloneValueDifference> &differences = comparison.differences;
    // The walk stops at the shorter body, so template lines beyond it are neither compared nor
    // counted.
    for (qsizetype i = 0; i < templateBody.size() && i < liveBody.size(); ++i) {
        const CloneBodyLine parsed = ParseCloneBodyLine(templateBody[i]);
        // Skipped lines neither count in compared nor use up a file line.
        if (parsed.section || !parsed.lineMark.isEmpty())
            continue;
        ++comparison.compared;
        const QString command = CollapseBlankPairs(parsed.setCommand).trimmed();
        const std::optional<QString> live = valueBefore(liveBody[i].trimmed(), command);
        FileCommand *file = nextWith(commands, command);
        const std::optional<QString> written =
            file ? valueBefore(file->text, command) : std::nullopt;
        // The file line is paired even when its value differs, so it is not reported a second time
        // as unpaired.
        if (file)
            file->paired = true;
        if (live && written && SameCloneValue(*live, *written))
            continue;
        differences << CloneValueDifference{command, file ? file->line : 0, written, live};
    }
    for (const FileCommand &unpaired : commands) {
        if (!unpaired.paired)
            differences << CloneValueDifference{unpaired.text, unpaired.line, unpaired.text, {}};
    }
    return comparison;
}
