// STOP ALL stays on screen: the window manager is asked to shrink the main
// window below its minimum, and STOP ALL is then still whole and takes a real
// click.
#include "jogfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "xinput.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

namespace {
// The window manager and the X server answer in milliseconds; a busy machine
// may hold them back for seconds.
constexpr int WindowManagerMs = 30000;

// Every size the window was given, the smallest kept.
class SmallestSize : public QObject {
public:
    QSize smallest{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Resize)
            smallest = smallest.boundedTo(static_cast<QResizeEvent *>(event)->size());
        return QObject::eventFilter(watched, event);
    }
};

// Shown whole: inside the window, and nothing of it cut off by a parent.
bool wholeOnScreen(const QWidget *widget) {
    const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return widget->isVisible() && widget->window()->rect().contains(inWindow) &&
           widget->visibleRegion() == QRegion(widget->rect());
}
} // namespace

class TestRealStopAll : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { REQUIRE_REAL_X(); }
    void stopAllSurvivesAShrink();
};

void TestRealStopAll::stopAllSurvivesAShrink() {
    JogFixture f;
    SimProcess sim;
    QVERIFY(f.connect(sim, 1));
    QVERIFY(f_main->btn_stopall->isEnabled());
    QVERIFY(XDo(XInput::activate(f_main)));
    QTRY_VERIFY_WITH_TIMEOUT(f_main->isActiveWindow(), WindowManagerMs);

    // The shrink is asked first; the window manager handles the requests in
    // order, so once the second size is there the first one was dealt with.
    // The smallest size the window took is where STOP ALL must be whole.
    SmallestSize sizes;
    sizes.smallest = f_main->size();
    f_main->installEventFilter(&sizes);
    QVERIFY(XDo(XInput::resize(f_main, 640, 480) + XInput::resizeTo(f_main, 1000, 800)));
    QTRY_COMPARE_WITH_TIMEOUT(f_main->size(), QSize(1000, 800), WindowManagerMs);
    const QSize smallest = sizes.smallest;
    QVERIFY(XDo(XInput::resizeTo(f_main, smallest.width(), smallest.height())));
    QTRY_COMPARE_WITH_TIMEOUT(f_main->size(), smallest, WindowManagerMs);
    QVERIFY2(
        wholeOnScreen(f_main->btn_stopall),
        qPrintable(QString("STOP ALL cut at %1x%2").arg(smallest.width()).arg(smallest.height())));

    QVERIFY(XDo(XInput::click(f_main->btn_stopall)));
    QTRY_COMPARE_WITH_TIMEOUT(f_main->history().lines().value(f_main->history().lines().size() - 1),
                              QString("Ctrl+c"), WindowManagerMs);
}

TARVEX_TEST_MAIN(TestRealStopAll)
#include "tst_realx_stopall.moc"
