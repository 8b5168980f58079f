#pragma once

#include <QString>

// Wait for one awaited reply line, the same over serial and TCP.
constexpr int ReplyTimeoutMs = 175;
// The controllers' line terminator, sent and expected.
inline constexpr char LineEnd[] = "\r\n";

// Sends one command line and, when replyLines > 0, reads exactly one reply line.
// axis 0 sends params as a whole line; a negative axis addresses a group.
// reply receives Link.LastReply with every double quote removed.
void Exchange(QString params, QString command, int axis, QString &reply, int replyLines);

// The stop character (ETX) as a line of its own, no reply awaited: every
// controller on the line stops all motion. Every Stop, STOP ALL and Escape sends it.
void SendStopCharacter();

// Repeats an error query until it answers "0", at most 31 times.
bool WaitForZero(const QString &command, int axis);
