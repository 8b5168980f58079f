#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command-list language: what a line of a ".sc2" file means once it is in
// memory. Comments start with "#"; the local words "delay ", "delay_ms ",
// "pause" and "readpos " are carried out by the program; everything else goes to
// the controllers.

// Closes every list in memory; never executed, recognised by its position.
inline const QString ListEndMarker = QStringLiteral("<<< READY >>>");
inline const QString EmptyLineComment = QStringLiteral("# Empty line");
inline const QString CyclesTag = QStringLiteral("# cycles ");

// Longest delay a list may ask for, in seconds or milliseconds; an unreadable or
// negative one becomes DefaultDelay.
constexpr int MaxDelay = 99999;
constexpr int DefaultDelay = 1000;

// The stored form of a line: trimmed, and unless it is a comment in small letters,
// double spaces halved, commas as points and delays within 0..MaxDelay.
QString NormalizeListLine(const QString &line);

// A line that sets the loop count: it holds "# cycles ", read in small letters,
// so "# Cycles 4" counts wherever the line comes from.
bool IsCyclesLine(const QString &line);
// The loop count a "# cycles " line gives: the text after its first nine
// characters, or 1 when that is not an integer.
int CyclesOf(const QString &line);
// The loop count after reading every "# cycles " line (the last one wins), or
// loopCount when the list has none.
int ScanCycles(const QStringList &lines, int loopCount);

// What the executor does with the raw text of a line before it waits.
struct ListLineSend {
    QString text;        // shown in the history; sent unless local
    bool noWait = false; // the line was led by the no-wait mark, which is dropped
    bool local = false;  // a "readpos", "delay" or "pause" word: never sent
};
// Nothing for a line that holds "#" anywhere: it is neither shown nor sent.
std::optional<ListLineSend> LineToSend(const QString &rawLine);

// The integer after the first space of the line, if it reads as one.
std::optional<int> NumberAfterFirstSpace(const QString &line);

// The random-move word as the button rule sees it: not at the very start.
bool WaitsForOperator(const QString &line);
