#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The caption sits above its field, as in a labelled edit; it is the field's buddy
// so that its mnemonic focuses the field.
QWidget *LabelAbove(const QString &caption, QWidget *field);

// Right-aligned row of dialog buttons.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);

// Number fields accept a typed comma but show and convert it as a point; the
// cursor stays where the operator left it. Returns the field's new text.
QString CommasToPointsIn(QLineEdit *field);
