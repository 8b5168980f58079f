/*
 * Compares the icon from StyleIcon with the application style's own standard icon for three
 * pictures, each at its own size and mode. The images must be equal. It uses QApplication::style,
 * so it runs under TARVEX_TEST_MAIN rather than the guiless main.
 */
#include "common/styleicon.h"
#include "testprogram.h"

#include <QTest>

// A picture decoded late must look exactly like the style's own, at every size
// and in every mode a button paints it.
class TestStyleIcon : public QObject {
    Q_OBJECT

private slots:
    void looksLikeTheStyles_data() {
        // The enums are stored as int columns and cast back in the test.
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        QTest::newRow("connect") << int(QStyle::SP_DialogYesButton) << 16 << int(QIcon::Normal);
        QTest::newRow("close, disabled")
            << int(QStyle::SP_DialogCloseButton) << 24 << int(QIcon::Disabled);
        QTest::newRow("arrow, large") << int(QStyle::SP_ArrowLeft) << 32 << int(QIcon::Normal);
    }

    void looksLikeTheStyles() {
        QFETCH(int, picture);
        QFETCH(int, size);
        QFETCH(int, mode);
        const auto which = QStyle::StandardPixmap(picture);
        const QIcon late = StyleIcon(which);
        const QIcon early = QApplication::style()->standardIcon(which);
        QVERIFY(!late.isNull());
        // Compares images rather than pixmaps, so the check is on pixel content.
        QCOMPARE(late.pixmap(size, QIcon::Mode(mode)).toImage(),
                 early.pixmap(size, QIcon::Mode(mode)).toImage());
    }
};

TARVEX_TEST_MAIN(TestStyleIcon)
#include "tst_styleicon.moc"
