#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The caption sits above its field, as in a labelled edit; it is the field's buddy
// so that its mnemonic focuses the field.
QWidget *LabelAbove(const QString &caption, QWidget *field);

// Right-aligned row of dialog buttons.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);

// Number fields accept a typed comma but show and convert it as a point; the
// cursor stays where the operator left it. Returns the field's new text.
QString CommasToPointsIn(QLineEdit *field);

// Enter in an axis field: a typed number from 1 to LastAxis becomes the value,
// anything else puts the shown value back. True when the key was Enter. The
// field should not track the keyboard, or every typed digit would already count.
bool TakeTypedAxis(QSpinBox *field, int key);
