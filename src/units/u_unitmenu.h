#pragma once

#include <QMenu>
#include <functional>

class QAction;
class QLabel;

// The pop-up menu on the main window's unit label: switches the current axis
// between the linear and the rotation unit and shows the new name on the label.
class TUnitMenu : public QMenu {
    Q_OBJECT
public:
    // Installs itself as the label's pop-up menu (right click, menu key, Shift+F10)
    // and gives the label its hint.
    TUnitMenu(QLabel *unitLabel, std::function<int()> currentAxis);

    QAction *MenuItem1; // "Linear Unit"
    QAction *MenuItem2; // "Rotation Unit"

    void MenuItem1Click();
    void MenuItem2Click();

signals:
    void unitChanged(int axis, const QString &unit);

private:
    void display(const QString &unit);

    QLabel *lb_unit;
    std::function<int()> axisOf;
};
