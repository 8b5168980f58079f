/*
 * Builds one radio button per item, with the item's position as its id, so the group maps indexes
 * to buttons both ways. showChoice rebuilds the title from the stored caption, not the current
 * title, so notes never pile up.
 */
#include "params/u_radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), buttons(new QButtonGroup(this)), caption(title) {
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i]);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
}

int TRadioGroup::itemIndex() const {
    return buttons->checkedId();
}

void TRadioGroup::showChoice(int index, const QString &note) {
    setItemIndex(index);
    setTitle(note.isEmpty() ? caption : caption + ' ' + note);
}

void TRadioGroup::setItemIndex(int index) {
    // An id with no button, such as -1 or one past the last item, falls through to clearing every
    // button.
    if (QAbstractButton *button = buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its checked button go; it lets go meanwhile.
    buttons->setExclusive(false);
    for (QAbstractButton *button : buttons->buttons())
        button->setChecked(false);
    buttons->setExclusive(true);
}
