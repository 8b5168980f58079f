#include "common/u_axisentry.h"

#include <QSignalBlocker>
#include <QSpinBox>

std::optional<int> TypedAxisNumber(const QString &text, int lastAxis) {
    bool ok = false;
    const int axis = text.trimmed().toInt(&ok);
    if (!ok || axis < 1 || axis > lastAxis)
        return std::nullopt;
    return axis;
}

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
