#include "common/u_axisentry.h"

#include <QSignalBlocker>
#include <QSpinBox>

bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis,
                    const std::function<void()> &changed) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    bool ok = false;
    const int axis = selector->cleanText().trimmed().toInt(&ok);
    const bool taken = ok && axis >= 1 && axis <= lastAxis;
    {
        // setValue also puts back the shown number when the typed one is refused.
        const QSignalBlocker quiet(selector);
        selector->setValue(taken ? axis : selector->value());
    }
    if (taken && changed)
        changed();
    return true;
}
