#pragma once

#include <QString>
#include <optional>

// The axis a text typed into an axis selector names: a decimal number from 1 to
// lastAxis; anything else names none.
std::optional<int> TypedAxisNumber(const QString &text, int lastAxis);
