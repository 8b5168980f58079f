/*
 * Checks two ways position text follows an axis's scale factor: PositionFormatFor turns a factor
 * into a digit pattern, and ReadPosition turns a controller reply into signed, scaled,
 * locale-formatted text. The second test writes the factor for axis 2 straight into the shared
 * Units state and calls RebuildPositionFormats before ReadPosition, so each reading uses the
 * pattern built for that row's factor.
 */
#include "testprogram.h"
#include "units/positionformat.h"
#include "units/positiontext.h"
#include "units/unitstate.h"

#include <QTest>
#include <limits>

class TestPositionText : public QObject {
    Q_OBJECT
private slots:
    // Each row starts from reset unit state, so a factor written by one row never reaches the
    // next.
    void init() { ResetUnits(); }

    void formatFollowsFactor_data();
    void formatFollowsFactor();
    void npReply_data();
    void npReply();
};

// The rows expect ten digit places, with the point moved by the decimal exponent of |factor|: 1
// and 2 give four digits before the point, 10 gives five, 0.5 three and 0.001 one. The point is
// clamped to either end, as for 1e-5 and 1e10, and zero, infinity and NaN give the pattern of 1.
void TestPositionText::formatFollowsFactor_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("format");
    QTest::newRow("1") << 1.0 << "0000.000000";
    QTest::newRow("10") << 10.0 << "00000.00000";
    QTest::newRow("0.5") << 0.5 << "000.0000000";
    QTest::newRow("0.001") << 0.001 << "0.000000000";
    QTest::newRow("2") << 2.0 << "0000.000000";
    QTest::newRow("point before everything") << 1e-5 << ".0000000000";
    QTest::newRow("point after everything") << 1e10 << "0000000000.";
    QTest::newRow("negative like positive") << -10.0 << "00000.00000";
    QTest::newRow("zero as 1") << 0.0 << "0000.000000";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "0000000000.";
    QTest::newRow("beyond a thousandth of the largest") << -1e306 << "0000000000.";
    QTest::newRow("smallest double") << std::numeric_limits<double>::denorm_min() << ".0000000000";
    QTest::newRow("infinite as 1") << std::numeric_limits<double>::infinity() << "0000.000000";
    QTest::newRow("NaN as 1") << std::numeric_limits<double>::quiet_NaN() << "0000.000000";
}

void TestPositionText::formatFollowsFactor() {
    QFETCH(double, factor);
    QFETCH(QString, format);
    QCOMPARE(PositionFormatFor(factor), format);
}

// The rows expect the value times the factor with a leading sign, -0.5 × 2 giving -0001.000000;
// only the decimal separator follows the locale. A reply under eight characters counted raw,
// padding included, or one that does not parse with a point gives invalid and eleven '#'. Integer
// digits beyond the pattern are kept, and factor 0 shows the value unscaled.
void TestPositionText::npReply_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    const QLocale point = QLocale::c();
    const QLocale comma(QLocale::German, QLocale::Germany);
    QTest::newRow("scaled, sign from reply")
        << "-0.500000" << 2.0 << point << true << "-0001.000000";
    QTest::newRow("comma system") << "-0.500000" << 2.0 << comma << true << "-0001,000000";
    QTest::newRow("eight characters suffice")
        << "12.50000" << 1.0 << point << true << "+0012.500000";
    QTest::newRow("too short") << "12.5" << 1.0 << point << false << "###########";
    QTest::newRow("seven characters") << "12.5000" << 1.0 << point << false << "###########";
    QTest::newRow("padding counts, raw") << "  12.5\r" << 1.0 << point << false << "###########";
    QTest::newRow("padded but long") << "   12.5  " << 1.0 << point << true << "+0012.500000";
    QTest::newRow("not a number") << "error #13" << 1.0 << point << false << "###########";
    QTest::newRow("reply comma is no number")
        << "12,50000" << 1.0 << comma << false << "###########";
    QTest::newRow("fine factor") << "1.234567" << 0.001 << point << true << "+0.001234567";
    QTest::newRow("wide value overflows digits")
        << "123456.000000" << 1.0 << point << true << "+123456.000000";
    QTest::newRow("zero factor shows unscaled")
        << "3.000000" << 0.0 << point << true << "+0003.000000";
}

void TestPositionText::npReply() {
    QFETCH(QString, reply);
    QFETCH(double, factor);
    QFETCH(QLocale, locale);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    Units.ScaleFactor[2] = factor;
    RebuildPositionFormats();
    const PositionReading reading = ReadPosition(reply, 2, locale);
    QCOMPARE(reading.valid, valid);
    QCOMPARE(reading.text, text);
}

TARVEX_TEST_APPLESS_MAIN(TestPositionText)
#include "tst_positiontext.moc"
