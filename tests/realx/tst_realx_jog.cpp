// A held arrow key in the speed mode, pressed on a real X server whose
// auto-repeat runs while the machine is busy.
#include "busyload.h"
#include "common/eventwait.h"
#include "diag/u_speedmode.h"
#include "jogfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "xinput.h"

#include <QTest>

namespace {
constexpr int Holds = 20;
constexpr int HoldMs = 1500;
constexpr int BusyProcesses = 2;
constexpr int StopTimeoutMs = 30000;
// Long enough for a late press or release still queued to reach the window.
constexpr int SettleMs = 500;
const QByteArray Start("0.153846 1 speed");
const QByteArray Stop(" 1 stopspeed");
} // namespace

class TestRealJog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { REQUIRE_REAL_X(); }
    void everyHoldStartsOnceAndStopsOnceUnderLoad();
};

// Auto-repeat must neither stop the axis in the middle of a hold nor start it
// again after the release.
void TestRealJog::everyHoldStartsOnceAndStopsOnceUnderLoad() {
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    f_main->btn_speedmodeClick();
    QVERIFY(f_speedmode->isVisible());
    QVERIFY(XDo(XInput::activate(f_speedmode)));
    QTRY_VERIFY(f_speedmode->isActiveWindow());

    const BusyLoad busy(BusyProcesses);
    QVERIFY(busy.running());
    for (int hold = 1; hold <= Holds; ++hold) {
        QVERIFY(XDo(XInput::hold("Right", HoldMs)));
        QTRY_VERIFY_WITH_TIMEOUT(f.sent(Stop) >= hold, StopTimeoutMs);
        WaitProcessingEvents(SettleMs);
        QCOMPARE(f.sent(Start), hold);
        QCOMPARE(f.sent(Stop), hold);
    }
}

TARVEX_TEST_MAIN(TestRealJog)
#include "tst_realx_jog.moc"
