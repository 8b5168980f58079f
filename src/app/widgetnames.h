#pragma once

#include <QString>
#include <QWidget>

// Gives a widget the name tests and assistive tools find it by, and its hint as
// tooltip and accessible name.
template <typename W> W *Named(W *widget, const char *name, const QString &hint = {}) {
    widget->setObjectName(name);
    if (!hint.isEmpty()) {
        widget->setToolTip(hint);
        widget->setAccessibleName(hint);
    }
    return widget;
}
