#pragma once

#include "common/texttrim.h"
#include "link/exchange.h"

#include <QString>
#include <optional>

// Puts a typed command line into the form the controllers expect: commas become
// points, a space goes before the first letter when something other than a
// space touches it ("1nm" -> "1 nm"), and double spaces are halved.
QString NormaliseCommandLine(const QString &line);

// Replaces each pair of spaces by one in a single left-to-right pass, so four
// spaces become two.
QString HalveDoubleSpaces(const QString &text);

// The history line for a command line left unsent because its last word is not
// in the command table and direct mode is off.
QString NotInCommandTableLine(const QString &line);

// What a history shows instead of a reply that did not come: "(no answer)",
// "(link lost)". Never an empty reply line, which an empty answer looks like.
QString MissingReplyText(const Answer &answer);

// A typed line as the command line sends it: normalised, and its last word
// written as the command table writes it.
struct CheckedCommand {
    QString line;
    // The table's name of the command; empty for a direct-mode line the table
    // does not know.
    QString keyword;
    int replyLines = 0;
    int waitSeconds = 0;
};

// Nothing for a blank line, or for a line whose command the table does not know
// while direct mode is off; in direct mode such a line awaits one reply.
std::optional<CheckedCommand> CheckCommandLine(const QString &typed, bool directMode);

// A reset over TCP takes the connection down with the controller: the sender
// closes the link itself and opens it again after the reset's wait.
bool DropsTcpConnection(const CheckedCommand &command);
