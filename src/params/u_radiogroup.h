#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A captioned group of radio buttons chosen by index, counted from 0. An index
// outside the items leaves none chosen (index -1), so a value the controller
// reports but the dialog has no item for is never sent back as another one.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    // The choice a read gave; without one the caption carries the note that
    // says why, until the next choice is shown.
    void showChoice(int index, const QString &note);

private:
    QButtonGroup *buttons;
    QString caption;
};
