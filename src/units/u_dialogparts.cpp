#include "units/u_dialogparts.h"

#include "link/linkstate.h"
#include "units/numbertext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

QWidget *LabelAbove(const QString &caption, QWidget *field) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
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
        const QSignalBlocker quiet(field);
        field->setText(pointed);
        field->setCursorPosition(cursor);
    }
    return pointed;
}

bool TakeTypedAxis(QSpinBox *field, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    bool ok = false;
    const int axis = field->cleanText().trimmed().toInt(&ok);
    // setValue also puts back the shown number when the typed one is refused.
    field->setValue(ok && axis >= 1 && axis <= Link.LastAxis ? axis : field->value());
    return true;
}
