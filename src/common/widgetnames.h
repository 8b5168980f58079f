#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QWidget>

// Gives a widget the name tests find it by and its hint as tooltip. Assistive
// tools read what a sighted user reads: the caption or current text stays the
// accessible name (Qt's default), the tooltip becomes the accessible description.
// Qt describes lists and tables without looking at their tooltip, so they are
// given the hint as description outright.
template <typename W> W *Named(W *widget, const char *name, const QString &hint = {}) {
    widget->setObjectName(name);
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    if (!hint.isEmpty() && qobject_cast<QAbstractItemView *>(widget))
        widget->setAccessibleDescription(hint);
    return widget;
}

// A picture-only button has no caption to read, so its hint names it.
template <typename W> W *NamedPicture(W *widget, const char *name, const QString &hint) {
    Named(widget, name, hint);
    widget->setAccessibleName(hint);
    return widget;
}
