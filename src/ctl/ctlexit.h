#pragma once

// What tarvexctl's exit code tells a script.
namespace CtlExit {
// Done: every line was answered without error.
constexpr int Done = 0;
// Done, but some lines failed; they are listed on standard error.
constexpr int FailedLines = 1;
// The command line or a file is wrong; nothing was sent that the file asked for.
constexpr int Usage = 2;
// The link cannot be opened, no controller answers, or the link was lost.
constexpr int LinkFailed = 3;
// The controller is not the one the file or the command is meant for: refused.
constexpr int Mismatch = 4;
// Ctrl+C or SIGTERM: the stop character went out and the work ended early.
constexpr int Interrupted = 130;
} // namespace CtlExit
