// The real-X layer itself: the window manager minimises and restores a window
// of the program, and a window is found by its title, as the tests built on
// the layer expect.
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"
#include "xinput.h"

#include <QTest>

class TestRealXLayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { REQUIRE_REAL_X(); }
    void windowManagerMinimisesAndRestores();
};

void TestRealXLayer::windowManagerMinimisesAndRestores() {
    WindowsFixture windows;
    f_main->show();
    QVERIFY(XDo(XInput::activate(f_main)));
    QTRY_VERIFY(f_main->isActiveWindow());
    QCOMPARE(FindXWindows(f_main->windowTitle()), QStringList{QString::number(f_main->winId())});

    QVERIFY(XDo(XInput::minimise(f_main)));
    QTRY_VERIFY(f_main->isMinimized());
    QVERIFY(XDo(XInput::activate(f_main)));
    QTRY_VERIFY(!f_main->isMinimized() && f_main->isActiveWindow());
}

TARVEX_TEST_MAIN(TestRealXLayer)
#include "tst_realx_layer.moc"
