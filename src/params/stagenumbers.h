#pragma once

#include <QString>

// The stage dialog writes the pitch and the initial limits with a fixed number of
// decimals: four for the tarvex family's single types, six for every other.
int StageDecimals(const QString &controllerType);
// The typed text (commas already points) as the controller gets it; text that is
// not a number is sent as 0.
QString StageNumberText(const QString &text, int decimals);
