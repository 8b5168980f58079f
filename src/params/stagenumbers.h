#pragma once

#include <QString>

// The typed text (commas already points) as the controller gets it, with the
// number of decimals the type's stage dialog writes (ControllerTraits::
// stageDecimals); text that is not a number is sent as 0.
QString StageNumberText(const QString &text, int decimals);
