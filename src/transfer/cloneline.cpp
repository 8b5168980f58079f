/*
 * Takes apart the body lines of a clone template and picks the value a parameter line writes.
 * ParseCloneBodyLine splits a line into its set command, selector and query. SelectReplyWord then
 * uses the selector to take one word of that query's reply.
 */
#include "transfer/cloneline.h"

#include "units/numbertext.h"

#include <cmath>

namespace {
constexpr int SelectorLength = 3;
}

CloneBodyLine ParseCloneBodyLine(const QString &line) {
    CloneBodyLine parsed;
    if (line.startsWith("### ")) {
        parsed.section = true;
        return parsed;
    }
    const qsizetype semicolon = line.indexOf(';');
    // Trace "$0.1 % snv;% gnv": part "$0.1 % snv", query "% gnv". A line without ";" has an empty
    // part and its whole text as the query, since -1 + 1 is 0.
    QString part = semicolon >= 0 ? line.left(semicolon).trimmed() : QString();
    parsed.query = line.mid(semicolon + 1);
    if (part.startsWith('#')) {
        part.remove(0, 1);
        parsed.lineMark = "# ";
    }
    const qsizetype dollar = part.indexOf('$');
    parsed.selector =
        (dollar >= 0 ? part.mid(dollar + 1, SelectorLength) : part.left(SelectorLength)).trimmed();
    // Removes the selector token when it leads the part; the count is taken from
    // the first blank, wherever the "$" stands.
    const qsizetype blank = part.indexOf(' ');
    if (dollar >= 0 && blank >= 0)
        part.remove(dollar, blank);
    parsed.setCommand = part;
    return parsed;
}

std::optional<QString> SelectReplyWord(const QString &selector, const QString &reply) {
    const std::optional<double> number = ReplyNumber(selector);
    if (!number)
        return std::nullopt;
    double whole = 0;
    // Only the tenths of the selector pick the word: 0.1 gives 1, 1.3 gives 3.
    const long word = std::lround(std::modf(*number, &whole) * 10);
    if (word == 0)
        return reply;
    QString rest = reply.trimmed() + ' ';
    QString taken;
    // Reply "12 34 56" with word 2 takes "12", then "34". Past the last word left(-1) of the empty
    // rest leaves the result empty.
    for (long i = 0; i < word; ++i) {
        const qsizetype blank = rest.indexOf(' ');
        taken = rest.left(blank);
        rest.remove(0, blank + 1);
        while (rest.startsWith(' '))
            rest.remove(0, 1);
    }
    return taken;
}

QString CollapseBlankPairs(const QString &line) {
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        result += line[i];
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
    }
    return result;
}
