/*
 * Checks the helpers behind the scale display without widgets: ShowScaleFactor builds the caption,
 * colour, tooltip and target limits for one axis from the shared Units state and a locale, and
 * DescribeScale builds the six information texts from an optional pitch and velocity, a factor, a
 * stage unit and a locale. init resets Units so each row sees only the factor it writes for axis
 * 7.
 */
#include "testprogram.h"
#include "units/scaledisplay.h"
#include "units/scaleinfo.h"
#include "units/unitstate.h"

#include <QTest>

class TestScaleDisplay : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetUnits(); }

    void labelAndTargetLimits_data();
    void labelAndTargetLimits();
    void information_data();
    void information();
};

// Only a factor of exactly 1 is green; 1.00000000001 is red although its caption rounds to
// 1.0000000000. The limits are ±1000 times |factor|, so -0.5 still gives -500 below 500, and a
// stored 0 is shown and bounded as 1. The comma locale changes only the separator in the caption.
void TestScaleDisplay::labelAndTargetLimits_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("colour");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    const QLocale point = QLocale::c();
    const QLocale comma(QLocale::German, QLocale::Germany);
    QTest::newRow("1 is lime") << 1.0 << point << "Scalefactor= 1.0000000000" << int(Qt::green)
                               << -1000.0 << 1000.0;
    QTest::newRow("comma system") << 1.0 << comma << "Scalefactor= 1,0000000000" << int(Qt::green)
                                  << -1000.0 << 1000.0;
    QTest::newRow("2 is red") << 2.0 << point << "Scalefactor= 2.0000000000" << int(Qt::red)
                              << -2000.0 << 2000.0;
    QTest::newRow("barely off 1 is red") << 1.00000000001 << point << "Scalefactor= 1.0000000000"
                                         << int(Qt::red) << -1000.00000001 << 1000.00000001;
    QTest::newRow("negative keeps minimum below maximum")
        << -0.5 << point << "Scalefactor= -0.5000000000" << int(Qt::red) << -500.0 << 500.0;
    QTest::newRow("stored 0 shows 1")
        << 0.0 << point << "Scalefactor= 1.0000000000" << int(Qt::green) << -1000.0 << 1000.0;
}

void TestScaleDisplay::labelAndTargetLimits() {
    QFETCH(double, factor);
    QFETCH(QLocale, locale);
    QFETCH(QString, caption);
    QFETCH(int, colour);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    Units.ScaleFactor[7] = factor;
    const ScaleFactorDisplay display = ShowScaleFactor(7, locale);
    QCOMPARE(display.caption, caption);
    QCOMPARE(int(display.colour), colour);
    QCOMPARE(display.tooltip, QString("Shows the scalefactor of the current axis"));
    QCOMPARE(display.targetMinimum, minimum);
    QCOMPARE(display.targetMaximum, maximum);
}

// Each missing value blanks only its own texts: no pitch empties the four pitch and position
// texts, no velocity the two velocity texts.
void TestScaleDisplay::information_data() {
    QTest::addColumn<bool>("pitchKnown");
    QTest::addColumn<bool>("velocityKnown");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("both") << true << true
                          << QStringList{"1.0000000000mm",    "2.0000000000\u00B0",
                                         "0.5000000000mm",    "1.0000000000\u00B0",
                                         "10.5000000000mm/s", "21.0000000000\u00B0/s"};
    QTest::newRow("no pitch") << false << true
                              << QStringList{
                                     "", "", "", "", "10.5000000000mm/s", "21.0000000000\u00B0/s"};
    QTest::newRow("no velocity") << true << false << QStringList{"1.0000000000mm",
                                                                 "2.0000000000\u00B0",
                                                                 "0.5000000000mm",
                                                                 "1.0000000000\u00B0",
                                                                 "",
                                                                 ""};
}

void TestScaleDisplay::information() {
    QFETCH(bool, pitchKnown);
    QFETCH(bool, velocityKnown);
    QFETCH(QStringList, texts);
    const auto pitch = pitchKnown ? std::optional(1.0) : std::nullopt;
    const auto velocity = velocityKnown ? std::optional(10.5) : std::nullopt;
    // Pitch 1.0 and velocity 10.5 with factor 2.0 give the stage texts 2° and 21°/s beside 1 mm
    // and 10.5 mm/s.
    const ScaleInformation info = DescribeScale(pitch, velocity, 2.0, "\u00B0", QLocale::c());
    QCOMPARE(QStringList({info.controllerPitch, info.stagePitch, info.controllerPosition,
                          info.stagePosition, info.controllerVelocity, info.stageVelocity}),
             texts);
}

TARVEX_TEST_APPLESS_MAIN(TestScaleDisplay)
#include "tst_scaledisplay.moc"
