#pragma once

class QSpinBox;

// Enter in an axis selector: a typed axis number from 1 to lastAxis becomes the
// selector's value, silently, and the caller runs its own change handler. True
// when the key was Enter (it is then used up), whether or not the number was taken.
bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis, bool *taken);
