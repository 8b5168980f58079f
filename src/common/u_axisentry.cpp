#include "common/u_axisentry.h"

#include "common/axisnumber.h"

#include <QSignalBlocker>
#include <QSpinBox>

bool EnterTypedAxis(QSpinBox *selector, int key, int lastAxis,
                    const std::function<void()> &changed) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const std::optional<int> typed = TypedAxisNumber(selector->cleanText(), lastAxis);
    {
        // setValue also puts back the shown number when the typed one is refused.
        const QSignalBlocker quiet(selector);
        selector->setValue(typed.value_or(selector->value()));
    }
    if (typed && changed)
        changed();
    return true;
}
