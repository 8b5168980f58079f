/*
 * Table-driven checks of what the poll display makes of controller replies, with no link open.
 * They cover the lamp colours, the order of poll steps over a ten-tick cycle with its spinner, and
 * the delay after a step. They also cover how a status word is decoded into lamps and
 * `TMainStatus` flags, including the hand-wheel state, plus switch replies and axis error texts.
 * `init` resets the link state, because `AfterStep` and `ShippedTraits` work from settings that an
 * earlier row could leave changed.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "poll/axiserror.h"
#include "poll/pollcycle.h"
#include "poll/pollsteps.h"
#include "poll/statelamp.h"
#include "poll/statusword.h"
#include "testprogram.h"

#include <QColor>
#include <QTest>

// What the status panel makes of replies, without a link.
class TestStatusDisplay : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkState(); }

    void lampsAreTheProgramsNamedColours();
    void tenTickCycleAndSpinner();
    void intervalAfterStep_data();
    void intervalAfterStep();
    void statusWord_data();
    void statusWord();
    void statusReplyMustBeWholeNumber_data();
    void statusReplyMustBeWholeNumber();
    void handWheelStep_data();
    void handWheelStep();
    void switches_data();
    void switches();
    void errorMessages_data();
    void errorMessages();
};

// Qt's "gray" is (160, 160, 164); the panel's grey must be (128, 128, 128).
void TestStatusDisplay::lampsAreTheProgramsNamedColours() {
    // Each `Lamp` value is turned into a `QColor` and compared by its RGB value, so a name that Qt
    // maps to other values would fail.
    QCOMPARE(QColor(Lamp::Lime), QColor(0, 255, 0));
    QCOMPARE(QColor(Lamp::Red), QColor(255, 0, 0));
    QCOMPARE(QColor(Lamp::Yellow), QColor(255, 255, 0));
    QCOMPARE(QColor(Lamp::Grey), QColor(128, 128, 128));
}

void TestStatusDisplay::tenTickCycleAndSpinner() {
    using S = PollStep;
    // Odd ticks read the position; even ticks read the status, except ticks 4 and 8, which read
    // the switches. The last two entries are ticks 1 and 2 again after the wrap.
    const QList<PollStep> expected = {S::Position, S::Status, S::Position, S::Switches,
                                      S::Position, S::Status, S::Position, S::Switches,
                                      S::Position, S::Status, S::Position, S::Status};
    PollCycle cycle;
    // A new cycle is at tick 0, with spinner 0, until the first `next()`.
    QCOMPARE(cycle.tick(), 0);
    QCOMPARE(cycle.spinner(), 0);
    QString spinner;
    for (int i = 0; i < expected.size(); ++i) {
        const PollTick tick = cycle.next();
        // The tick runs from 1 to 10 and then starts again at 1, so i = 10 gives tick 1.
        QCOMPARE(tick.tick, i % 10 + 1);
        QCOMPARE(tick.step, expected[i]);
        spinner += tick.spinnerChar;
    }
    // The spinner steps through its four characters in turn; twelve ticks give three full turns.
    QCOMPARE(spinner, QString("-\\|/-\\|/-\\|/"));
}

void TestStatusDisplay::intervalAfterStep_data() {
    QTest::addColumn<int>("pollInterval");
    QTest::addColumn<bool>("linkOpen");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("drain");
    // A good step keeps the poll interval. A failed one waits ten times as long (125 ms gives 1250
    // ms) and drains the link only while it is open. An interval of 0 becomes 1 ms.
    QTest::newRow("good step") << 125 << true << true << 125 << false;
    QTest::newRow("failed step drains") << 125 << true << false << 1250 << true;
    QTest::newRow("failed, link closed") << 125 << false << false << 1250 << false;
    QTest::newRow("never a busy loop") << 0 << true << true << 1 << false;
}

void TestStatusDisplay::intervalAfterStep() {
    QFETCH(int, pollInterval);
    QFETCH(bool, linkOpen);
    QFETCH(bool, succeeded);
    // Both settings are written before `AfterStep`, because it reads them from the link state, not
    // from its argument.
    TestLink().PollInterval = pollInterval;
    TestLink().LinkOpen = linkOpen;
    const AfterPollStep after = AfterStep(succeeded);
    QTEST(after.intervalMs, "interval");
    QTEST(after.drainLink, "drain");
}

void TestStatusDisplay::statusWord_data() {
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Qt::GlobalColor>("move");
    QTest::addColumn<Qt::GlobalColor>("window");
    QTest::addColumn<bool>("sdVisible");
    QTest::addColumn<Qt::GlobalColor>("sd");
    QTest::addColumn<bool>("axisError");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<bool>("speed");
    const QString nt = "tarvex-nt";
    // Bit 128 shows the safety lamp: yellow with 129 and red once bit 64 is also set (192). Bit 64
    // alone leaves the lamp hidden. Of these rows, only 32 lights the window lamp lime. Bit 4
    // marks an axis error, and odd words show the move lamp red.
    QTest::newRow("129 moving, safety active")
        << 129 << nt << Lamp::Red << Lamp::Red << true << Lamp::Yellow << false << true << false;
    QTest::newRow("192 safety alarm")
        << 192 << nt << Lamp::Lime << Lamp::Red << true << Lamp::Red << false << false << false;
    QTest::newRow("64 alone: no safety device")
        << 64 << nt << Lamp::Lime << Lamp::Red << false << Lamp::Red << false << false << false;
    QTest::newRow("32 at rest in window")
        << 32 << nt << Lamp::Lime << Lamp::Lime << false << Lamp::Yellow << false << false << false;
    QTest::newRow("4 axis error") << 4 << nt << Lamp::Lime << Lamp::Red << false << Lamp::Yellow
                                  << true << false << false;
    QTest::newRow("17 speed bit") << 17 << nt << Lamp::Red << Lamp::Red << false << Lamp::Yellow
                                  << false << true << true;
    // For the "orvan" type, the speed flag follows bit 0, so 16 leaves it off and 1 sets it.
    QTest::newRow("orvan 16: speed follows motion")
        << 16 << "orvan" << Lamp::Lime << Lamp::Red << false << Lamp::Yellow << false << false
        << false;
    QTest::newRow("orvan 1") << 1 << "orvan" << Lamp::Red << Lamp::Red << false << Lamp::Yellow
                             << false << true << true;
}

void TestStatusDisplay::statusWord() {
    QFETCH(int, word);
    QFETCH(QString, type);
    QFETCH(bool, sdVisible);
    QFETCH(bool, moving);
    QFETCH(bool, speed);
    const StatusWordView view = ViewOfStatusWord(word);
    QTEST(view.move, "move");
    QTEST(view.closedLoopWindow, "window");
    QCOMPARE(view.safetyVisible, sdVisible);
    // The safety colour is only checked when the lamp is shown.
    if (sdVisible)
        QTEST(view.safety, "sd");
    QTEST(view.axisError, "axisError");

    TMainStatus status;
    // The flags start opposite to the expected result, so a call that left them untouched would
    // fail.
    status.Moving = !moving;
    status.SpeedFlag = !speed;
    ApplyStatusWord(word, ShippedTraits(type).speedBit, status);
    QCOMPARE(status.Moving, moving);
    QCOMPARE(status.SpeedFlag, speed);
}

void TestStatusDisplay::statusReplyMustBeWholeNumber_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    // Blanks around a whole number are allowed; an empty reply, a fraction or other characters
    // give no status word.
    QTest::newRow("number") << "129" << true;
    QTest::newRow("blanks around") << " 32 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("fraction") << "1.5" << false;
    QTest::newRow("junk") << "#?" << false;
}

void TestStatusDisplay::statusReplyMustBeWholeNumber() {
    QFETCH(QString, reply);
    QTEST(StatusWordOf(reply).has_value(), "valid");
}

void TestStatusDisplay::handWheelStep_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("stepAfter");
    QTest::addColumn<int>("countAfter");
    // Step 1 (sent) turns into 255 once an odd word shows motion, and 255 drops to 0 at rest. With
    // step 1 and no motion, the step clears and the count goes up by one. At count 255 the count
    // wraps to 0 and step 1 is kept. Step 0 ignores motion.
    QTest::newRow("sent, motion seen") << 1 << 0 << 1 << 255 << 0;
    QTest::newRow("motion seen, at rest") << 255 << 0 << 0 << 0 << 0;
    QTest::newRow("still moving") << 255 << 0 << 1 << 255 << 0;
    QTest::newRow("sent, never seen moving") << 1 << 0 << 0 << 0 << 1;
    QTest::newRow("count wraps, step waits") << 1 << 255 << 0 << 1 << 0;
    QTest::newRow("idle stays idle") << 0 << 0 << 1 << 0 << 0;
}

void TestStatusDisplay::handWheelStep() {
    QFETCH(int, step);
    QFETCH(int, count);
    QFETCH(int, word);
    TMainStatus status;
    status.HandWheelStep = quint8(step);
    status.HandWheelCount = quint8(count);
    ApplyStatusWord(word, ShippedTraits("tarvex-nt").speedBit, status);
    QTEST(int(status.HandWheelStep), "stepAfter");
    QTEST(int(status.HandWheelCount), "countAfter");
}

void TestStatusDisplay::switches_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Qt::GlobalColor>("e1");
    QTest::addColumn<Qt::GlobalColor>("e2");
    // Only the first and third characters are read: '1' gives red and '0' gives lime. A trailing
    // line end is accepted. A reply that is too short, too long or has any other digit fails and
    // leaves both lamps grey.
    QTest::newRow("1 0") << "1 0" << true << Lamp::Red << Lamp::Lime;
    QTest::newRow("0 1 with line end") << "0 1\r" << true << Lamp::Lime << Lamp::Red;
    QTest::newRow("middle not looked at") << "1x1" << true << Lamp::Red << Lamp::Red;
    QTest::newRow("10 too short") << "10" << false << Lamp::Grey << Lamp::Grey;
    QTest::newRow("2 0 not a switch") << "2 0" << false << Lamp::Grey << Lamp::Grey;
    QTest::newRow("too long") << "0 0 0" << false << Lamp::Grey << Lamp::Grey;
    QTest::newRow("empty") << "" << false << Lamp::Grey << Lamp::Grey;
}

void TestStatusDisplay::switches() {
    QFETCH(QString, reply);
    const SwitchReading reading = SwitchesFromReply(reply);
    QTEST(reading.ok, "ok");
    QTEST(reading.e1, "e1");
    QTEST(reading.e2, "e2");
}

void TestStatusDisplay::errorMessages_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    // The texts carry the axis number passed in; numbers 0 and 1001 give no message.
    QTest::newRow("13") << 13 << "Axis 2: Following error detected!";
    QTest::newRow("20") << 20 << "Axis 2: Amplitude of the 1Vpp-Encoder to low!";
    QTest::newRow("22") << 22 << "Axis 2: Encoder Error #22!";
    QTest::newRow("30") << 30 << "Axis 2: Parameter stack overflow #30!";
    QTest::newRow("0: none") << 0 << "";
    QTest::newRow("1001: none") << 1001 << "";
}

void TestStatusDisplay::errorMessages() {
    QFETCH(int, number);
    QFETCH(QString, message);
    // `value_or` turns a missing message into an empty string, so the "none" rows compare equal to
    // "".
    QCOMPARE(AxisErrorMessage(number, 2).value_or(QString()), message);
}

TARVEX_TEST_GUILESS_MAIN(TestStatusDisplay)
#include "tst_statusdisplay.moc"
