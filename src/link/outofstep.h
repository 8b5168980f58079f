#pragma once

// After a question timed out its reply may still be on the way. Before the next
// question the link waits until the line has been quiet this long and throws
// away what came, so a reply up to this much later than the timeout is never
// read as the answer to another question. Each silent address of a scan costs
// this much more than the timeout alone.
constexpr int QuietWindowMs = 100;
// A peer that never falls quiet is given up on after this long; the link stays
// out of step and the next question tries again.
constexpr int SettleLimitMs = 2 * QuietWindowMs + 50;

// Before a question: when the link is out of step, waits for the quiet window
// and discards (and logs) what arrived; back in step once the line fell quiet.
void SettleBeforeQuestion();
// The same wait for long work that lets events through between its questions
// anyway (it holds the link): the line is watched in short slices with events
// let through between them, so a late reply adds no freeze of its own, and
// the question after it finds the link in step.
void SettleLettingEventsThrough();
