/*
 * Unit tests for the diagnostic's building blocks, with no controller involved: parsing a sample
 * reply into sine and cosine, tracking the low and high of each, mapping a reading to a plot
 * pixel, drawing each view's curves in its colours, and saving the plot as a bitmap with an error
 * text on failure.
 */
#include "diag/encoderplot.h"
#include "diag/encodersample.h"
#include "testprogram.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PlotView)

namespace {
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Lime(0, 255, 0);

QColor at(const EncoderPlot &plot, int x, int y) {
    return plot.image().pixelColor(x, y);
}
} // namespace

class TestEncoderPlot : public QObject {
    Q_OBJECT
private slots:
    void sampleParse_data();
    void sampleParse();
    void extremesStartOutsideAnyReading();
    void plotCoordinate_data();
    void plotCoordinate();
    void viewsDrawTheirCurves_data();
    void viewsDrawTheirCurves();
    void failedSaveSaysWhy();
};

void TestEncoderPlot::sampleParse_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("sine");
    QTest::addColumn<int>("cosine");
    // Fields are split on runs of blanks. A field that is not a whole number becomes 0 by itself,
    // and a missing field is 0. With more than two fields, only the sine is kept and the cosine is
    // 0.
    QTest::newRow("two numbers") << "123 -456" << 123 << -456;
    QTest::newRow("extra blanks") << "  12   34 " << 12 << 34;
    QTest::newRow("sine garbled") << "abc 5" << 0 << 5;
    QTest::newRow("decimal is not whole") << "1.5 2" << 0 << 2;
    QTest::newRow("no reply") << "" << 0 << 0;
    QTest::newRow("one number") << "7" << 7 << 0;
    QTest::newRow("three words") << "1 2 3" << 1 << 0;
}

void TestEncoderPlot::sampleParse() {
    QFETCH(QString, reply);
    QFETCH(int, sine);
    QFETCH(int, cosine);
    const EncoderSample sample = ParseEncoderSample(reply);
    QCOMPARE(sample.sine, sine);
    QCOMPARE(sample.cosine, cosine);
}

// Each extreme starts outside any reading, so the first sample sets low and high alike: after
// {32767, -32767}, both sine bounds are 32767. Then -5 lowers the sine low, and 40000 raises the
// cosine high without being clamped, while the cosine low stays -32767.
void TestEncoderPlot::extremesStartOutsideAnyReading() {
    EncoderExtremes range;
    range.add({32767, -32767});
    QCOMPARE(range.sine.low, 32767);
    QCOMPARE(range.sine.high, 32767);
    range.add({-5, 40000});
    QCOMPARE(range.sine.low, -5);
    QCOMPARE(range.cosine.low, -32767);
    QCOMPARE(range.cosine.high, 40000);
}

void TestEncoderPlot::plotCoordinate_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("coordinate");
    // Full scale spans 270 pixels on each side of 275. For example, 16384 × 270 / 32767 ≈ 135.004
    // rounds to 135, giving 140; 61 gives 0.503, which rounds to 1, giving 274.
    QTest::newRow("zero at the centre") << 0 << 275;
    QTest::newRow("full scale at the top") << 32767 << 5;
    QTest::newRow("negative full scale at the bottom") << -32767 << 545;
    QTest::newRow("rounded to nearest") << 16384 << 140;   // 135.004 pixels
    QTest::newRow("small values round away") << 61 << 274; // 0.503 pixels
}

void TestEncoderPlot::plotCoordinate() {
    QFETCH(int, value);
    QFETCH(int, coordinate);
    QCOMPARE(PlotCoordinate(value), coordinate);
}

void TestEncoderPlot::viewsDrawTheirCurves_data() {
    QTest::addColumn<PlotView>("view");
    QTest::addColumn<bool>("xy");
    QTest::addColumn<bool>("sine");
    QTest::addColumn<bool>("cosine");
    QTest::newRow("xy") << PlotView::Xy << true << false << false;
    QTest::newRow("xt") << PlotView::Xt << false << true << false;
    QTest::newRow("yt") << PlotView::Yt << false << false << true;
    QTest::newRow("xyt") << PlotView::Xyt << false << true << true;
}

// Two samples: sine 0 then full scale, cosine full scale then 0.
void TestEncoderPlot::viewsDrawTheirCurves() {
    QFETCH(PlotView, view);
    QFETCH(bool, xy);
    QFETCH(bool, sine);
    QFETCH(bool, cosine);
    EncoderPlot plot;
    // The zero line is drawn only for the time views, which is why (300, 275) and (549, 275) are
    // expected to be white below.
    if (view != PlotView::Xy)
        plot.drawZeroLine();
    plot.addSample(view, 0, {0, 32767}, true);
    plot.addSample(view, 1, {32767, 0}, false);

    // The Lissajous stretch runs from (275, 5) to (5, 275).
    QCOMPARE(at(plot, 140, 140), xy ? Red : Black);
    // The time curves run from t = 0 to t = 1; sine 275 -> 5, cosine 5 -> 275.
    QCOMPARE(at(plot, 1, 5), sine ? Blue : Black);
    // The cosine is at full scale at t = 0, so its first pixel (0, 5) is lime. The sine reaches 5
    // only at t = 1, hence (1, 5).
    QCOMPARE(at(plot, 0, 5), cosine ? Lime : Black);
    QCOMPARE(at(plot, 300, 275), view == PlotView::Xy ? Black : White);
    QCOMPARE(at(plot, 549, 275), view == PlotView::Xy ? Black : White);

    // clear also removes the zero line, so (300, 275) is black again.
    plot.clear();
    QCOMPARE(at(plot, 140, 140), Black);
    QCOMPARE(at(plot, 300, 275), Black);
}

void TestEncoderPlot::failedSaveSaysWhy() {
    QTemporaryDir dir;
    EncoderPlot plot;
    QString error;
    // A missing subdirectory makes the save fail and set an error text. The same plot then saves
    // into the existing directory and reads back equal to its image.
    QVERIFY(!plot.saveBitmap(dir.filePath("missing/Diagnose.bmp"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(plot.saveBitmap(dir.filePath("Diagnose.bmp"), &error));
    QCOMPARE(QImage(dir.filePath("Diagnose.bmp")).convertToFormat(QImage::Format_RGB32),
             plot.image());
}

TARVEX_TEST_GUILESS_MAIN(TestEncoderPlot)
#include "tst_encoderplot.moc"
