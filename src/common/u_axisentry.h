#pragma once

#include <QString>
#include <functional>
#include <optional>

class QSpinBox;

// The axis a text typed into an axis selector names: a decimal number from 1 to
// lastAxis; anything else names none.
std::optional<int> TypedAxisNumber(const QString &text, int lastAxis);

// Enter in an axis selector: a typed axis number from 1 to lastAxis becomes the
// selector's value, silently, and then changed runs (when given); anything else
// puts the shown value back. True when the key was Enter (it is then used up),
// whether or not the number was taken.
bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis,
                    const std::function<void()> &changed = {});
