/*
 * Cleans list lines from a file or the editor: each is cut at MaxListLineChars, with its control
 * characters blanked.
 */
#include "cmdlist/listfile.h"

#include "cmdlist/listlanguage.h"
#include "common/textfile.h"
#include "common/texttrim.h"

QString CleanListLine(const QString &line, bool *cut) {
    if (cut)
        *cut = line.size() > MaxListLineChars;
    return BlankControls(line.left(MaxListLineChars));
}

std::optional<ListFile> ReadListFile(const QString &path, QString *why) {
    auto lines = ReadTextLines(path, why);
    if (!lines)
        return std::nullopt;
    ListFile file;
    for (QString &line : *lines) {
        bool cut = false;
        line = CleanListLine(line, &cut);
        // Counts the lines that were cut.
        file.cutLines += cut ? 1 : 0;
    }
    file.lines = std::move(*lines);
    return file;
}

QStringList ListFromEditor(const QStringList &editorLines, int &loopCount) {
    QStringList list;
    for (const QString &typed : editorLines) {
        // Editor lines are trimmed and dropped when blank; every line except comments is lowered.
        QString line = TrimControl(CleanListLine(typed));
        if (line.isEmpty())
            continue;
        if (!line.startsWith('#'))
            line = line.toLower();
        list << line;
        // Tested after lowering, so "# Cycles" typed in any letter case counts.
        if (IsCyclesLine(line))
            loopCount = CyclesOf(line);
    }
    list << ListEndMarker;
    return list;
}
