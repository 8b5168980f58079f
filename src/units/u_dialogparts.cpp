/*
 * Layout helpers shared by the unit dialogs: a caption above its field, a right-aligned button
 * row, and an in-place comma-to-point rewrite of a number field.
 */
#include "units/u_dialogparts.h"

#include "units/numbertext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

QWidget *LabelAbove(const QString &caption, QWidget *field) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    // Zero margins let the captioned field line up with the dialog's other widgets.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

QString CommasToPointsIn(QLineEdit *field) {
    const QString typed = field->text();
    const QString pointed = CommasToPoints(typed);
    if (pointed != typed) {
        const int cursor = field->cursorPosition();
        // The blocker keeps the rewrite from emitting textChanged, which would re-enter the
        // handler that called this function. The cursor is put back because setText moves it to
        // the end.
        const QSignalBlocker quiet(field);
        field->setText(pointed);
        field->setCursorPosition(cursor);
    }
    return pointed;
}
