/*
 * Turns raw list lines into their stored form, reads loop counts, and decides per line what the
 * executor sends.
 */
#include "cmdlist/listlanguage.h"

#include "link/commandline.h"

namespace {
constexpr int CyclesTagLength = 9;

QString smallLetters(QString text) {
    for (QChar &c : text) {
        // Only ASCII letters are lowered, unlike QString::toLower.
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

// A delay that came from a file is always a number from 0 to MaxDelay.
QString boundedDelay(const QString &word, const QString &line) {
    // "delay 250000" becomes "delay 99999"; "delay x" becomes "delay 1000". Text before the word
    // is dropped.
    const auto value = NumberAfterFirstSpace(line);
    if (!value || *value < 0)
        return word + QString::number(DefaultDelay);
    return word + QString::number(qMin(*value, MaxDelay));
}
} // namespace

QString NormalizeListLine(const QString &line) {
    QString s = TrimControl(line);
    if (s.isEmpty())
        return EmptyLineComment;
    if (s.startsWith('#'))
        return s;
    s = HalveDoubleSpaces(smallLetters(s));
    s.replace(',', '.');
    // "delay_ms " does not contain "delay ", so only one rewrite applies.
    if (s.contains("delay_ms "))
        s = boundedDelay("delay_ms ", s);
    if (s.contains("delay "))
        s = boundedDelay("delay ", s);
    return s;
}

bool IsCyclesLine(const QString &line) {
    return line.contains(CyclesTag, Qt::CaseInsensitive);
}

int CyclesOf(const QString &line) {
    bool ok = false;
    // Skips the nine characters of "# cycles ", which assumes the tag starts the line: "# cycles
    // 4" gives 4.
    const int count = line.mid(CyclesTagLength).trimmed().toInt(&ok);
    return ok ? count : 1;
}

int ScanCycles(const QStringList &lines, int loopCount) {
    for (const QString &line : lines) {
        if (IsCyclesLine(line))
            loopCount = CyclesOf(line);
    }
    return loopCount;
}

std::optional<ListLineSend> LineToSend(const QString &rawLine) {
    // A '#' anywhere in the line, not only a leading one, suppresses it.
    if (rawLine.contains('#'))
        return std::nullopt;
    ListLineSend line{rawLine};
    if (line.text.contains(';')) {
        line.noWait = true;
        // Drops the first character, the no-wait mark when the line starts with ';'.
        line.text = line.text.mid(1).trimmed();
    }
    line.local =
        line.text.contains("readpos") || line.text.contains("delay") || line.text.contains("pause");
    return line;
}

std::optional<int> NumberAfterFirstSpace(const QString &line) {
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return std::nullopt;
    bool ok = false;
    const int value = line.mid(space + 1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool WaitsForOperator(const QString &line) {
    // A result of 0 (the word at the very start) does not count.
    return line.indexOf("nrandmove") >= 1;
}
