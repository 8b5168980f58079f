/*
 * The pop-up menu on the unit label. Each action asks axisOf for the axis at the moment of the
 * click, stores the new unit name through UseLinearUnit or UseRotationUnit, writes the name on the
 * label and emits unitChanged.
 */
#include "units/u_unitmenu.h"

#include "common/u_popupmenu.h"
#include "units/unitstate.h"

#include <QAction>
#include <QLabel>

TUnitMenu::TUnitMenu(QLabel *unitLabel, std::function<int()> currentAxis)
    : QMenu(unitLabel), lb_unit(unitLabel), axisOf(std::move(currentAxis)) {
    setObjectName("PopupMenu2");
    MenuItem1 = addAction("Linear Unit");
    MenuItem1->setObjectName("MenuItem1");
    MenuItem2 = addAction("Rotation Unit");
    MenuItem2->setObjectName("MenuItem2");
    connect(MenuItem1, &QAction::triggered, this, &TUnitMenu::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TUnitMenu::MenuItem2Click);

    lb_unit->setToolTip("Use right click to change the unit");
    AttachPopupMenu(lb_unit, this);
}

void TUnitMenu::MenuItem1Click() {
    display(UseLinearUnit(axisOf()));
}

void TUnitMenu::MenuItem2Click() {
    display(UseRotationUnit(axisOf()));
}

void TUnitMenu::display(const QString &unit) {
    lb_unit->setText(unit);
    // axisOf is called again here. The signal carries the name even for an axis outside
    // 1..MaxAxis, for which nothing was stored.
    emit unitChanged(axisOf(), unit);
}
