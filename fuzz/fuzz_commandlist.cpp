// A command list (".sc2") as the list window opens and runs it: read, each line
// put into its stored form, the cycles scanned and every line taken apart for
// sending; and the read lines handed back by the list editor. The whole input
// is the file.

#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "common/texttrim.h"
#include "fuzzinput.h"

#include <algorithm>

namespace {
// Longest stored form a delay line can be given: "delay_ms 99999".
const qsizetype LongestDelayLine = QStringLiteral("delay_ms %1").arg(MaxDelay).size();

// A line passes when it is at most MaxListLineChars long and holds no character below 32 other
// than tab, and no DEL (127).
bool isClean(const QString &line) {
    return line.size() <= MaxListLineChars && std::none_of(line.begin(), line.end(), [](QChar c) {
               return (c.unicode() < 32 && c != '\t') || c.unicode() == 127;
           });
}

// Checks what NormalizeListLine made of one read line against that line.
void requireStoredForm(const QString &line, const QString &stored) {
    Require(!stored.isEmpty(), "a stored line is never empty");
    // The bound allows a delay line to be stored in a form up to LongestDelayLine long even when
    // its source is shorter.
    Require(stored.size() <= qMax(line.size(), LongestDelayLine), "a stored line does not grow");
    if (TrimControl(line).isEmpty()) {
        Require(stored == EmptyLineComment, "a blank line is stored as a comment");
        return;
    }
    // A comment keeps its case and commas, so it returns before the command checks below.
    if (TrimControl(line).startsWith('#')) {
        Require(stored == TrimControl(line), "a comment is only trimmed");
        return;
    }
    Require(TrimControl(stored) == stored, "a stored line is trimmed");
    Require(std::none_of(stored.begin(), stored.end(),
                         [](QChar c) { return c == ',' || (c >= 'A' && c <= 'Z'); }),
            "a stored command has small letters and points");
    // For each delay word present, the word must open the line and the rest must read as a whole
    // number from 0 to MaxDelay.
    for (const QString &word : {QStringLiteral("delay_ms "), QStringLiteral("delay ")}) {
        if (!stored.contains(word))
            continue;
        bool ok = false;
        const int delay = stored.mid(word.size()).toInt(&ok);
        Require(stored.startsWith(word) && ok && delay >= 0 && delay <= MaxDelay,
                "a stored delay is a number from 0 to MaxDelay");
    }
}

void requireSendForm(const QString &raw) {
    const auto send = LineToSend(raw);
    // LineToSend yields nothing exactly when the line holds '#'; otherwise the sent text is the
    // line itself, unless the no-wait mark applies, which needs a ';' in the line.
    Require(send.has_value() == !raw.contains('#'), "a line with # is neither shown nor sent");
    if (!send)
        return;
    Require(send->text.size() <= raw.size(), "the sent text is part of the line");
    Require(send->noWait ? raw.contains(';') : send->text == raw,
            "only the no-wait mark changes the sent text");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QByteArray bytes = input.rest();
    // The bytes are written to a scratch file and read back by path, as the list window reads a
    // file.
    const auto file = ReadListFile(WriteScratchFile("list.sc2", bytes) + "/list.sc2");
    Require(file.has_value(), "a readable list is read");
    Require(file->lines.size() == TextLineCount(bytes), "every line of the file is read");
    Require(file->cutLines >= 0 && file->cutLines <= file->lines.size(),
            "no more lines are cut than were read");
    Require(std::all_of(file->lines.begin(), file->lines.end(), isClean),
            "a read line is short and free of control characters");

    QStringList stored;
    // The end marker is added so it also passes the stored-form and send checks.
    for (const QString &line : file->lines + QStringList{ListEndMarker}) {
        stored << NormalizeListLine(line);
        requireStoredForm(line, stored.last());
        requireSendForm(stored.last());
    }

    // Both sides start from 7, so the editor's loop count and a fresh scan of its output must
    // agree whatever the list holds.
    int loopCount = 7;
    const QStringList edited = ListFromEditor(file->lines, loopCount);
    Require(!edited.isEmpty() && edited.last() == ListEndMarker, "an edited list ends marked");
    // end() - 1 leaves out the end marker, which was checked on its own above.
    Require(std::all_of(edited.begin(), edited.end() - 1,
                        [](const QString &line) {
                            return !line.isEmpty() && isClean(line) && TrimControl(line) == line;
                        }),
            "an edited list holds trimmed, clean lines");
    Require(loopCount == ScanCycles(edited, 7), "the editor's loop count is its last cycles line");
    return 0;
}
