#include "common/u_axisentry.h"

#include <QSignalBlocker>
#include <QSpinBox>

bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis,
                    const std::function<void()> &changed) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    bool ok = false;
    const int axis = selector->text().trimmed().toInt(&ok);
    if (ok && axis >= 1 && axis <= lastAxis) {
        {
            const QSignalBlocker quiet(selector);
            selector->setValue(axis);
        }
        changed();
    }
    return true;
}
