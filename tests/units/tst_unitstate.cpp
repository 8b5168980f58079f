/*
 * Checks the pure unit-state functions without any widgets: the default record, scale-factor
 * sanitising, parsing numbers from settings lines and typed text, controller target formatting,
 * unit renaming and switching, and the group-address calculation. Each test starts from a reset
 * Units record, and several rows feed unusable input such as zero, infinity, NaN, empty text or
 * out-of-range axes to show the fallback each function takes. No widgets are needed, so the suite
 * runs without an application object.
 */
#include "testprogram.h"
#include "units/groupaddress.h"
#include "units/numbertext.h"
#include "units/positionformat.h"
#include "units/unitstate.h"

#include <QTest>
#include <limits>

namespace {
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

class TestUnitState : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetUnits(); }

    void startsWithDefaults();
    void unusableFactorBecomesOne_data();
    void unusableFactorBecomesOne();
    void zeroInTheRecordNeverDivides();
    void settingsLine_data();
    void settingsLine();
    void unusableSettingsNumbers();
    void typedScaleFactor_data();
    void typedScaleFactor();
    void controllerTarget_data();
    void controllerTarget();
    void renameKeepsTheAxisKind_data();
    void renameKeepsTheAxisKind();
    void unitMenuSwitchesOneAxis();
    void groupAddress_data();
    void groupAddress();
};

void TestUnitState::startsWithDefaults() {
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        QCOMPARE(Units.ScaleFactor[axis], 1.0);
        QCOMPARE(Units.UnitName[axis], QString("mm"));
        QCOMPARE(Units.PositionFormat[axis], QString("0000.000000"));
    }
    QCOMPARE(Units.LinearUnit, QString("mm"));
    // The rotation name is compared byte for byte in UTF-8, so a wrong source or conversion
    // encoding fails here.
    QCOMPARE(Units.RotationUnit.toUtf8(), QByteArray("\xC2\xB0"));
}

// Whatever path a factor takes into the record, 0 and non-finite values must not
// survive to be divided by.
void TestUnitState::unusableFactorBecomesOne_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("stored");
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("negative zero") << -0.0 << 1.0;
    QTest::newRow("infinite") << Infinity << 1.0;
    QTest::newRow("not a number") << NotANumber << 1.0;
    QTest::newRow("usable") << 2.5 << 2.5;
    QTest::newRow("negative is usable") << -2.0 << -2.0;
}

// The sanitised value must agree across the record, the reader function and the position format
// derived from it.
void TestUnitState::unusableFactorBecomesOne() {
    QFETCH(double, factor);
    QFETCH(double, stored);
    SetScaleFactor(5, factor);
    QCOMPARE(Units.ScaleFactor[5], stored);
    QCOMPARE(ScaleFactorOf(5), stored);
    QCOMPARE(Units.PositionFormat[5], PositionFormatFor(stored));
}

// The 0 is written directly, bypassing SetScaleFactor, to prove readers still fall back to 1 and
// never divide by zero.
void TestUnitState::zeroInTheRecordNeverDivides() {
    Units.ScaleFactor[2] = 0.0; // as a hand-edited settings file could leave it
    QCOMPARE(ScaleFactorOf(2), 1.0);
    QCOMPARE(ControllerValue(12.5, 2), 12.5);
    QCOMPARE(ControllerTargetText(12.5, 2), QString("12.500000"));
    // Axes 0 and 17 lie outside the record, and reading them also yields the factor 1.
    QCOMPARE(ScaleFactorOf(0), 1.0);
    QCOMPARE(ScaleFactorOf(17), 1.0);
    // Rebuilding the formats repairs the stored 0 itself, not just the value read through
    // ScaleFactorOf.
    RebuildPositionFormats();
    QCOMPARE(Units.ScaleFactor[2], 1.0);
}

void TestUnitState::settingsLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("factor");
    const QLocale point = QLocale::c();
    const QLocale comma(QLocale::German, QLocale::Germany);
    QTest::newRow("as written, point system") << "2.5000000000" << point << 2.5;
    QTest::newRow("as written, comma system") << "2.5000000000" << comma << 2.5;
    QTest::newRow("comma line, point system") << "0,5" << point << 0.5;
    QTest::newRow("comma line, comma system") << "0,5" << comma << 0.5;
    QTest::newRow("zero") << "0.0000000000" << comma << 0.0;
}

// Settings lines are read with either a point or a comma, whatever the system locale, so files
// written on one system load on another.
void TestUnitState::settingsLine() {
    QFETCH(QString, line);
    QFETCH(QLocale, locale);
    QFETCH(double, factor);
    QCOMPARE(LocalNumber(line, locale), std::optional<double>(factor));
}

void TestUnitState::unusableSettingsNumbers() {
    const QLocale comma(QLocale::German, QLocale::Germany);
    // "1.000,5" is rejected even under the German locale, so grouped thousands are not accepted.
    for (const QString &line : {QString(), QString("abc"), QString("1.000,5")})
        QVERIFY2(!LocalNumber(line, comma), qPrintable(line));
}

void TestUnitState::typedScaleFactor_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("comma means point") << "2,5" << true << 2.5;
    QTest::newRow("point") << "0.001" << true << 0.001;
    QTest::newRow("zero stores nothing") << "0" << false << 0.0;
    QTest::newRow("zero with decimals") << "0,000" << false << 0.0;
    QTest::newRow("not a number") << "2,5x" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("NaN") << "nan" << false << 0.0;
    QTest::newRow("negative: a reversed stage") << "-2,5" << true << -2.5;
    QTest::newRow("last of ten decimals") << "0.0000000001" << true << 1e-10;
    QTest::newRow("below the last decimal") << "0.00000000004" << false << 0.0;
    QTest::newRow("eleven decimals") << "0.12345678901" << false << 0.0;
    QTest::newRow("reach of the target field overflows") << "1e306" << false << 0.0;
}

void TestUnitState::typedScaleFactor() {
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(double, factor);
    const auto value = TypedScaleFactor(typed);
    QCOMPARE(value.has_value(), stored);
    if (stored)
        QCOMPARE(*value, factor);
}

void TestUnitState::controllerTarget_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("factor 1") << 1.0 << 12.3456 << "12.345600";
    QTest::newRow("factor 2 halves") << 2.0 << 1.0 << "0.500000";
    QTest::newRow("rounded to six") << 3.0 << 1.0 << "0.333333";
    QTest::newRow("negative") << 1.0 << -5.0 << "-5.000000";
    QTest::newRow("negative zero is unsigned") << 1.0 << -0.0 << "0.000000";
}

// The text is target divided by factor at six decimals: factor 3 and target 1 give 0.333333, and
// -0 prints unsigned.
void TestUnitState::controllerTarget() {
    QFETCH(double, factor);
    QFETCH(double, target);
    QFETCH(QString, text);
    SetScaleFactor(4, factor);
    QCOMPARE(ControllerTargetText(target, 4), text);
}

void TestUnitState::renameKeepsTheAxisKind_data() {
    QTest::addColumn<QString>("unitBefore");
    QTest::addColumn<QString>("unitAfter");
    QTest::newRow("linear axis follows the new linear name") << "mm"
                                                             << "\u00B5m";
    QTest::newRow("rotation axis follows the new rotation name") << "\u00B0"
                                                                 << "grad";
}

void TestUnitState::renameKeepsTheAxisKind() {
    QFETCH(QString, unitBefore);
    QFETCH(QString, unitAfter);
    Units.UnitName[3] = unitBefore;
    // HasLinearUnit(3) picks which of the two new names axis 3 takes, while axis 4 keeps mm.
    RenameSystemUnits(3, HasLinearUnit(3), "\u00B5m", "grad");
    QCOMPARE(Units.UnitName[3], unitAfter);
    QCOMPARE(Units.UnitName[4], QString("mm"));
    QCOMPARE(Units.LinearUnit, QString("\u00B5m"));
    QCOMPARE(Units.RotationUnit, QString("grad"));
}

void TestUnitState::unitMenuSwitchesOneAxis() {
    // UseRotationUnit returns the name it just assigned, and only axis 2 changes.
    QCOMPARE(UseRotationUnit(2), QString("\u00B0"));
    QCOMPARE(Units.UnitName[2], QString("\u00B0"));
    QVERIFY(!HasLinearUnit(2));
    QCOMPARE(Units.UnitName[1], QString("mm"));
    QCOMPARE(UseLinearUnit(2), QString("mm"));
    QVERIFY(HasLinearUnit(2));
}

void TestUnitState::groupAddress_data() {
    QTest::addColumn<QList<int>>("axes");
    QTest::addColumn<int>("address");
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("1 and 3") << QList<int>{1, 3} << -5;
    QTest::newRow("1, 2 and 16") << QList<int>{1, 2, 16} << -32771;
    QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                         << -65535;
    QTest::newRow("repeats and strays ignored") << QList<int>{3, 3, 0, 17, -1} << -4;
}

// Axis n sets bit n-1 and the sum is negated: 1 and 3 give -(1 + 4) = -5. Repeats count once, and
// 0, 17 and -1 are ignored, so that row yields -4.
void TestUnitState::groupAddress() {
    QFETCH(QList<int>, axes);
    QFETCH(int, address);
    QCOMPARE(GroupAddress(axes), address);
}

TARVEX_TEST_APPLESS_MAIN(TestUnitState)
#include "tst_unitstate.moc"
