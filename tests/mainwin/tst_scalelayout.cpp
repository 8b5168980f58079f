/*
 * Checks LayoutScaler, which keeps control bounds recorded at a design size and returns them
 * scaled by window width over design width and window height over design height, rounding halves
 * to even. scaleTo returns nothing when no design size is set or when the factors equal the ones
 * last applied, so only a change moves controls. DesignBounds fields in braces run left, width,
 * top, height, as the expected rects show, and fromRect clamps each field into 0 to 65535.
 */
#include <QTest>

#include "mainwin/scalelayout.h"
#include "testprogram.h"

// Lets DesignBounds be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(DesignBounds)

class TestScaleLayout : public QObject {
    Q_OBJECT

    static LayoutScaler DesignedScaler(const QList<DesignBounds> &controls) {
        LayoutScaler scaler;
        // Every test scales from 800 by 640: a 1600-wide window doubles x and width, and a height
        // of 640 keeps y and height.
        scaler.setDesignSize(QSize(800, 640));
        for (const DesignBounds &bounds : controls)
            scaler.addControl(bounds);
        return scaler;
    }

    // QRect takes left, top, width, height, so this reorders the fields to compare them with
    // scaled results.
    static QRect AsRect(const DesignBounds &b) { return QRect(b.left, b.top, b.width, b.height); }

private slots:
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");

        // Halves go to the even neighbour for both signs: 0.5 to 0, 1.5 to 2, 2.5 to 2, -1.5 to
        // -2; only exact halves are affected.
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("just below half") << 2.4999 << 2;
        QTest::newRow("just above half") << 2.5001 << 3;
        QTest::newRow("whole") << 7.0 << 7;
    }

    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    void scale_data() {
        QTest::addColumn<DesignBounds>("design");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("expected");

        // The braces give left 10, width 75, top 20, height 25; doubling the width yields
        // QRect(20, 20, 150, 25).
        const DesignBounds button{10, 75, 20, 25};
        QTest::newRow("twice as wide") << button << QSize(1600, 640) << QRect(20, 20, 150, 25);
        QTest::newRow("twice as high") << button << QSize(800, 1280) << QRect(10, 40, 75, 50);
        // 1.5 x (5, 3) is (7.5, 4.5): both halves go to the even neighbour.
        QTest::newRow("halves to even, up and down")
            << DesignBounds{5, 3, 5, 3} << QSize(1200, 960) << QRect(8, 8, 4, 4);
        // 0.5 x (1, 3) is (0.5, 1.5).
        QTest::newRow("halves to even when shrinking")
            << DesignBounds{1, 3, 3, 1} << QSize(400, 320) << QRect(0, 2, 2, 0);
        // Left and width of 65535 double to 131070, which still fits in the int fields of QRect.
        QTest::newRow("largest design values")
            << DesignBounds{65535, 65535, 0, 0} << QSize(1600, 640) << QRect(131070, 0, 131070, 0);
    }

    void scale() {
        QFETCH(DesignBounds, design);
        QFETCH(QSize, window);
        QFETCH(QRect, expected);

        LayoutScaler scaler = DesignedScaler({design});
        const std::optional<QList<QRect>> scaled = scaler.scaleTo(window);
        QVERIFY(scaled.has_value());
        QCOMPARE(*scaled, QList<QRect>{expected});
    }

    // Resize events arrive far more often than the factors change; only a change may
    // move the controls, and going back to the design size restores every bound.
    void sameFactorsDoNothingAndDesignSizeRestores() {
        const QList<DesignBounds> design{{8, 100, 4, 30}, {120, 333, 41, 17}, {0, 800, 600, 40}};
        LayoutScaler scaler = DesignedScaler(design);

        // The design size gives factors 1 and 1, which count as already applied, so nothing is
        // returned.
        QVERIFY(!scaler.scaleTo(QSize(800, 640)).has_value());
        const std::optional<QList<QRect>> wide = scaler.scaleTo(QSize(1600, 640));
        QVERIFY(wide.has_value());
        QCOMPARE(wide->size(), design.size());
        // The second control is left 120, width 333, top 41, height 17; a factor of 2 across gives
        // QRect(240, 41, 666, 17).
        QCOMPARE(wide->at(1), QRect(240, 41, 666, 17));
        QVERIFY(!scaler.scaleTo(QSize(1600, 640)).has_value());

        // Returning to the design size yields the recorded bounds exactly.
        const std::optional<QList<QRect>> back = scaler.scaleTo(QSize(800, 640));
        QVERIFY(back.has_value());
        QList<QRect> designRects;
        for (const DesignBounds &bounds : design)
            designRects << AsRect(bounds);
        QCOMPARE(*back, designRects);
    }

    // With no controls recorded there is nothing to place, but the factors still
    // count as applied.
    void emptyListRemembersFactors() {
        LayoutScaler scaler = DesignedScaler({});
        const std::optional<QList<QRect>> first = scaler.scaleTo(QSize(1000, 700));
        QVERIFY(first.has_value());
        QVERIFY(first->isEmpty());
        // The same size again gives the same factors, so there is no result.
        QVERIFY(!scaler.scaleTo(QSize(1000, 700)).has_value());
    }

    void noDesignSizeDoesNothing() {
        LayoutScaler scaler;
        scaler.addControl({1, 2, 3, 4});
        // Without setDesignSize no factors can be formed, so even a changed window size returns
        // nothing.
        QVERIFY(!scaler.scaleTo(QSize(1600, 1280)).has_value());
    }

    void fromRectClampsInsteadOfWrapping() {
        // A negative left clamps to 0 and a width of 70000 to 65535; top and height pass
        // unchanged.
        QCOMPARE(DesignBounds::fromRect(QRect(-5, 7, 70000, 20)), (DesignBounds{0, 65535, 7, 20}));
    }
};

TARVEX_TEST_GUILESS_MAIN(TestScaleLayout)
#include "tst_scalelayout.moc"
