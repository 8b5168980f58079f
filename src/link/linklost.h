#pragma once

// True when the link can carry no more traffic: it was closed (by the operator or
// because the connection went away) or its transport reports the other end gone
// or unusable. A controller that merely stays silent is not a lost link.
// Long transfers test it after their exchanges so that they end at once instead
// of running through their lists on a dead line.
bool LinkLost();

// Tells the operator, in one message box, that a transfer ended on a lost link.
void ReportLinkLost();
