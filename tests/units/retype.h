#pragma once

#include <QLineEdit>
#include <QTest>

// Replaces a field's text as the operator does: cleared, then typed key by key.
inline void Retype(QLineEdit *field, const QString &text) {
    field->clear();
    QTest::keyClicks(field, text);
}
