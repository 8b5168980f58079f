#pragma once

// Wait for one awaited reply line, the same over serial and TCP, at the start of
// every connection.
constexpr int ReplyTimeoutMs = 175;
// Late replies lengthen the wait of their connection, never beyond this.
constexpr int LongestReplyTimeoutMs = 1000;
