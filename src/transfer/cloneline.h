#pragma once

#include <QString>
#include <optional>

// One body line of a clone template taken apart. A parameter line reads
// "[#]$0.n set command;query": word n of the query's reply (0: all of it) is put
// in front of the set command; "%" stands for the axis number.
struct CloneBodyLine {
    bool section = false; // "### " title, copied as it is
    // "# " when the template part began with "#": the clone line stays a comment.
    QString lineMark;
    // Three characters after the "$" (or the first three of the template part).
    QString selector;
    // The template part without its selector: " % snv" for "$0.1 % snv".
    QString setCommand;
    // Untrimmed; empty: the line reuses the previous reply.
    QString query;
};

CloneBodyLine ParseCloneBodyLine(const QString &line);

// The selected word of the reply, or nothing when the selector is not a number.
std::optional<QString> SelectReplyWord(const QString &selector, const QString &reply);

// "# ERROR: " stands where a bad selector leaves no value.
inline const QString BadSelectorValue = QStringLiteral("# ERROR: ");
// Led by this, a clone line records that its query failed the error check.
inline const QString ErrorMark = QStringLiteral("# ERROR ");

// Each pair of adjacent blanks becomes one, in a single pass from the left, so
// three blanks become two.
QString CollapseBlankPairs(const QString &line);
