#pragma once

#include <functional>

class QSpinBox;

// Enter in an axis selector: a typed axis number from 1 to lastAxis becomes the
// selector's value, silently, and then changed runs (when given); anything else
// puts the shown value back. True when the key was Enter (it is then used up),
// whether or not the number was taken.
bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis,
                    const std::function<void()> &changed = {});
