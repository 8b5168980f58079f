/*
 * Exercises the unit dialogs and widgets through their visible controls: the system-unit rename
 * dialog, the increment dialog, the group-address calculator, the scale-factor display helpers and
 * the right-click unit menu. Every dialog reads and writes the shared global Units record, and the
 * calculator also reads the link state, so init resets both before each test to keep one test's
 * edits from leaking into the next. Each test drives widgets the way a user would (typing,
 * clicking, Escape), then checks the fields, the record and any emitted signals.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "retype.h"
#include "testprogram.h"
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_systemunit.h"
#include "units/u_unitdisplay.h"
#include "units/u_unitmenu.h"
#include "units/unitstate.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {
// Lists which calculator axis buttons are enabled, scanning indices 1 to MaxAxis so tests can
// compare against a plain list.
QList<int> enabledItems(const Tf_calc &calc) {
    QList<int> axes;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        if (calc.axisItems[axis]->isEnabled())
            axes << axis;
    }
    return axes;
}
} // namespace

class TestUnitDialogs : public QObject {
    Q_OBJECT
private slots:
    // Forces the C locale so number text uses a point and does not depend on the machine running
    // the tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        ResetUnits();
        ResetLinkState();
    }

    void systemUnitsRename_data();
    void systemUnitsRename();
    void systemUnitsCancel();
    void incrementTyped_data();
    void incrementTyped();
    void incrementOkStoresDecimals();
    void incrementCancelRestores_data();
    void incrementCancelRestores();
    void calculatorAddress();
    void calculatorKnownControllers();
    void scaleLabelAndTargetField();
    void unitMenu();
};

void TestUnitDialogs::systemUnitsRename_data() {
    QTest::addColumn<QString>("unitBefore");
    QTest::addColumn<QString>("unitAfter");
    QTest::newRow("linear axis takes the new linear name") << "mm"
                                                           << "\u00B5m";
    QTest::newRow("rotation axis takes the new rotation name") << "\u00B0"
                                                               << "rad";
}

// Both rows show the same global names (mm and degree), so only the axis's own kind decides which
// new name axis 2 ends up with.
void TestUnitDialogs::systemUnitsRename() {
    QFETCH(QString, unitBefore);
    QFETCH(QString, unitAfter);
    Units.UnitName[2] = unitBefore;
    Tf_system dialog;
    QSignalSpy changed(&dialog, &Tf_system::unitsChanged);
    dialog.SetAxis(2);
    dialog.show();
    QCOMPARE(dialog.ed_linear->text(), QString("mm"));
    QCOMPARE(dialog.ed_rot->text(), QString("\u00B0"));
    Retype(dialog.ed_linear, "\u00B5m");
    Retype(dialog.ed_rot, "rad");
    dialog.btn_ok->click();
    // Only the selected axis is renamed; axis 1 keeps mm even though the linear name changed.
    QCOMPARE(Units.UnitName[2], unitAfter);
    QCOMPARE(Units.UnitName[1], QString("mm"));
    QCOMPARE(Units.LinearUnit, QString("\u00B5m"));
    QCOMPARE(Units.RotationUnit, QString("rad"));
    // One click on Ok emits unitsChanged exactly once.
    QCOMPARE(changed.count(), 1);
}

// Cancel must discard the typed linear name and leave both the global name and axis 1 untouched.
void TestUnitDialogs::systemUnitsCancel() {
    Tf_system dialog;
    dialog.SetAxis(1);
    dialog.show();
    Retype(dialog.ed_linear, "in");
    dialog.btn_cancel->click();
    QCOMPARE(Units.LinearUnit, QString("mm"));
    QCOMPARE(Units.UnitName[1], QString("mm"));
}

void TestUnitDialogs::incrementTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<double>("increment");
    QTest::newRow("comma becomes point") << "0,5"
                                         << "0.5" << true << 0.5;
    QTest::newRow("zero is accepted") << "0"
                                      << "0" << true << 0.0;
    QTest::newRow("negative is accepted") << "-1"
                                          << "-1" << true << -1.0;
    QTest::newRow("not a number disables Ok") << "0,5a"
                                              << "0.5a" << false << 0.5;
    QTest::newRow("empty disables Ok") << ""
                                       << "" << false << 0.25;
}

// The step is stored while typing, so the last number typed is what counts.
void TestUnitDialogs::incrementTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, okEnabled);
    QFETCH(double, increment);
    Tf_chginc dialog;
    dialog.show();
    QCOMPARE(dialog.ed_value->text(), QString("0.250000"));
    QCOMPARE(dialog.spe_decplaces->value(), 3);
    QVERIFY(dialog.btn_ok->isEnabled());
    // Clearing the field may itself store something, so the increment is set back to 0.25
    // afterwards; the invalid rows can then show whether typing stored anything.
    dialog.ed_value->clear();
    Units.TargetIncrement = 0.25;
    QTest::keyClicks(dialog.ed_value, typed);
    QCOMPARE(dialog.ed_value->text(), shown);
    QCOMPARE(dialog.btn_ok->isEnabled(), okEnabled);
    // The "0,5a" row expects 0.5 because the valid prefix was stored before the stray letter
    // arrived; the empty row keeps 0.25 because nothing valid was ever typed.
    QCOMPARE(Units.TargetIncrement, increment);
}

void TestUnitDialogs::incrementOkStoresDecimals() {
    Tf_chginc dialog;
    QSignalSpy changed(&dialog, &Tf_chginc::targetIncrementChanged);
    dialog.show();
    // The comma is accepted as a decimal point, so 0,125 is stored as 0.125.
    Retype(dialog.ed_value, "0,125");
    dialog.spe_decplaces->setValue(5);
    dialog.btn_ok->click();
    QCOMPARE(Units.TargetIncrement, 0.125);
    QCOMPARE(Units.TargetDecimals, 5);
    QCOMPARE(changed.count(), 1);
}

void TestUnitDialogs::incrementCancelRestores_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void TestUnitDialogs::incrementCancelRestores() {
    QFETCH(bool, byEscape);
    // The value has more decimals than the field shows, so restoring it from the displayed text
    // would lose digits; the dialog must put back the exact value.
    Units.TargetIncrement = 0.1234567; // more decimals than the field shows
    Tf_chginc dialog;
    dialog.show();
    Retype(dialog.ed_value, "7");
    dialog.spe_decplaces->setValue(6);
    // Typing stores the increment at once, which is why cancelling has to undo it.
    QCOMPARE(Units.TargetIncrement, 7.0);
    if (byEscape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.btn_cancel->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(Units.TargetIncrement, 0.1234567);
    // The decimal count returns to 3, the value the dialog shows after a reset.
    QCOMPARE(Units.TargetDecimals, 3);
}

// The address is minus the sum of one bit per axis: axes 1, 2 and 16 give 1 + 2 + 32768 = 32771,
// so -32771; unchecking axis 2 leaves 1 + 32768, so -32769.
void TestUnitDialogs::calculatorAddress() {
    Tf_calc calc;
    calc.show();
    QCOMPARE(calc.ed_rslt->text(), QString("0"));
    for (int axis : {1, 2, 16})
        calc.axisItems[axis]->click();
    QCOMPARE(calc.ed_rslt->text(), QString("-32771"));
    calc.axisItems[2]->click();
    QCOMPARE(calc.ed_rslt->text(), QString("-32769"));
    calc.hide();
    // Reopening the calculator clears both the result and the checked axes.
    calc.show();
    QCOMPARE(calc.ed_rslt->text(), QString("0"));
    QVERIFY(!calc.axisItems[1]->isChecked());
}

void TestUnitDialogs::calculatorKnownControllers() {
    // Only axes 2 and 5 are reported present, so the known-controller filter should leave just
    // those two enabled.
    TestLink().AxisPresent[2] = TestLink().AxisPresent[5] = true;
    Tf_calc calc;
    calc.show();
    calc.axisItems[1]->click();
    calc.chk_knownctrl->click();
    QCOMPARE(enabledItems(calc), QList<int>({2, 5}));
    // Turning the filter on unchecks axis 1, which is not present, and resets the result to 0.
    QVERIFY(!calc.axisItems[1]->isChecked());
    QCOMPARE(calc.ed_rslt->text(), QString("0"));
    calc.axisItems[5]->click();
    // Axis 5 alone sets bit 4, giving -16.
    QCOMPARE(calc.ed_rslt->text(), QString("-16"));
    calc.chk_knownctrl->click();
    // Turning the filter off enables every axis again and also clears the result.
    QCOMPARE(enabledItems(calc).size(), MaxAxis);
    QCOMPARE(calc.ed_rslt->text(), QString("0"));
    calc.chk_knownctrl->click();
    calc.hide();
    calc.show(); // reopening offers every axis again
    QVERIFY(!calc.chk_knownctrl->isChecked());
    QCOMPARE(enabledItems(calc).size(), MaxAxis);
}

void TestUnitDialogs::scaleLabelAndTargetField() {
    QLabel label;
    QDoubleSpinBox target;
    target.setRange(-1000, 1000);
    // The field starts at 750 in a range of ±1000; a factor of 2 should double the range to ±2000.
    target.setValue(1500 / 2.0);
    SetScaleFactor(4, 2.0);
    ApplyScaleFactorDisplay(&label, &target, 4);
    QCOMPARE(label.text(), QString("Scalefactor= 2.0000000000"));
    // Red marks axis 4 after a factor of 2 is set; axis 1 at its default factor shows green.
    QCOMPARE(label.palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(target.minimum(), -2000.0);
    QCOMPARE(target.maximum(), 2000.0);
    ApplyScaleFactorDisplay(&label, &target, 1);
    QCOMPARE(label.palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(target.maximum(), 1000.0);

    // The spin box takes its step and decimal count from the increment fields of the record.
    Units.TargetIncrement = 0.125;
    Units.TargetDecimals = 5;
    ApplyTargetIncrement(&target);
    QCOMPARE(target.singleStep(), 0.125);
    QCOMPARE(target.decimals(), 5);
}

void TestUnitDialogs::unitMenu() {
    QLabel lb_unit("mm");
    int currentAxis = 3;
    // The lambda captures currentAxis by reference, so the menu always acts on whatever axis it
    // currently names.
    auto *menu = new TUnitMenu(&lb_unit, [&currentAxis] { return currentAxis; });
    QSignalSpy changed(menu, &TUnitMenu::unitChanged);
    QCOMPARE(lb_unit.toolTip(), QString("Use right click to change the unit"));
    menu->MenuItem2->trigger();
    QCOMPARE(lb_unit.text(), QString("\u00B0"));
    QCOMPARE(Units.UnitName[3], QString("\u00B0"));
    QCOMPARE(Units.UnitName[2], QString("mm"));
    // MenuItem1 uses the linear name current at trigger time, so renaming it to "in" first shows
    // the menu does not cache the name.
    Units.LinearUnit = "in";
    menu->MenuItem1->trigger();
    QCOMPARE(Units.UnitName[3], QString("in"));
    QCOMPARE(changed.count(), 2);
    // The second signal argument carries the unit name just applied.
    QCOMPARE(changed.last().at(1).toString(), QString("in"));
}

TARVEX_TEST_MAIN(TestUnitDialogs)
#include "tst_unitdialogs.moc"
