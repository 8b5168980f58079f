/*
 * Drives the hand-wheel window with wheel events on its image and checks the relative-move lines
 * that reach a JogFixture link. Each test connects a "tarvex-nt" controller on axis 2 and opens
 * the window from the main menu. turnWheel then delivers vertical deltas, where 120 is one notch.
 * The tests cover how distance and scale factor become one "nr" line, why later notches are
 * refused until the poll has seen the move start and end, and which of Escape, stop-all and the
 * two ways of closing send the stop character.
 */
#include "common/colours.h"
#include "diag/u_handwheel.h"
#include "jogchecks.h"
#include "jogfixture.h"
#include "mainwin/u_main.h"
#include "poll/mainstatus.h"
#include "testprogram.h"
#include "units/unitstate.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {
constexpr int Axis = 2;

// Builds the event at the centre of Image1, in local and global coordinates, with only a vertical
// angle delta and no buttons. It is sent straight to the image, so no focus or real pointer
// position is needed.
void turnWheel(int angleDelta) {
    const QPointF centre(QPointF(f_handwheel->Image1->rect().center()));
    QWheelEvent event(centre, f_handwheel->Image1->mapToGlobal(centre), QPoint(),
                      QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(f_handwheel->Image1, &event);
}

// Returns false when the connection fails or when the menu item leaves the window hidden or
// inactive, so callers can wrap it in QVERIFY.
bool openWheelMode(JogFixture &f) {
    if (!f.connect("tarvex-nt", Axis))
        return false;
    f_main->mi_wheel->trigger();
    return f_handwheel->isVisible() && f_handwheel->active();
}
} // namespace

class TestHandWheel : public QObject {
    Q_OBJECT
private slots:
    void notchSendsOneRelativeMove_data();
    void notchSendsOneRelativeMove();
    void notchesWaitForThePollToSeeTheMoveEnd();
    void stopsAndClosing();
};

void TestHandWheel::notchSendsOneRelativeMove_data() {
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("notch up") << 0.5 << 1.0 << QList<int>{120} << QByteArray("0.500000 2 nr");
    QTest::newRow("notch down") << 0.5 << 1.0 << QList<int>{-120} << QByteArray("-0.500000 2 nr");
    // Factor 2 on a distance of 1.0 gives 1.0 / 2 = 0.5 on the line, the same text as the first
    // row.
    QTest::newRow("factor 2 halves it")
        << 1.0 << 2.0 << QList<int>{120} << QByteArray("0.500000 2 nr");
    QTest::newRow("distance 0 still moves")
        << 0.0 << 1.0 << QList<int>{120} << QByteArray("0.000000 2 nr");
    QTest::newRow("touchpad quarters make one notch")
        << 0.5 << 1.0 << QList<int>{30, 30, 30, 30} << QByteArray("0.500000 2 nr");
    // 360 is three notches in one event, yet only one move is sent, because further notches wait
    // for the first move to end.
    QTest::newRow("a fast turn is still one step")
        << 0.5 << 1.0 << QList<int>{360} << QByteArray("0.500000 2 nr");
}

void TestHandWheel::notchSendsOneRelativeMove() {
    QFETCH(double, distance);
    QFETCH(double, factor);
    QFETCH(QList<int>, deltas);
    QFETCH(QByteArray, line);
    JogFixture f;
    QVERIFY(openWheelMode(f));
    SetScaleFactor(Axis, factor);
    f_handwheel->fle_dist->setValue(distance);
    for (int delta : deltas)
        turnWheel(delta);
    turnWheel(30); // less than a notch: nothing
    QTRY_COMPARE(f.sent(line), 1);
    // The pause lets any further line arrive, so the count proves that exactly one relative move
    // went out in all.
    QTest::qWait(100);
    QCOMPARE(f.received().count(" nr\r\n"), 1);
}

void TestHandWheel::notchesWaitForThePollToSeeTheMoveEnd() {
    JogFixture f;
    QVERIFY(openWheelMode(f));
    f_handwheel->fle_dist->setValue(0.5);
    turnWheel(120);
    QVERIFY(Shows(f_handwheel->lb_next, Colour::Red));
    turnWheel(-120); // before any status word: ignored
    // Once the poll reports motion, the step state moves to MotionSeen; a notch now is still
    // refused and the label stays red.
    QTRY_COMPARE(MainStatus.HandWheelStep, HandWheel::MotionSeen);
    turnWheel(-120); // still moving: ignored
    QVERIFY(Shows(f_handwheel->lb_next, Colour::Red));
    // Ending the fixture's motion lets the poll return the step to Idle and turn the label lime,
    // after which the next notch is accepted.
    f.moving = false;
    QTRY_COMPARE(MainStatus.HandWheelStep, HandWheel::Idle);
    QTRY_VERIFY(Shows(f_handwheel->lb_next, Colour::Lime));
    turnWheel(-120);
    QTRY_COMPARE(f.sent("-0.500000 2 nr"), 1);
    QCOMPARE(f.sent("0.500000 2 nr"), 1);
}

void TestHandWheel::stopsAndClosing() {
    JogFixture f;
    QVERIFY(openWheelMode(f));
    QTest::keyClick(f_handwheel, Qt::Key_Escape);
    QTRY_COMPARE(f.sent(Etx), 1);
    QVERIFY(f_handwheel->isVisible());
    f_handwheel->btn_stopall->click();
    QTRY_COMPARE(f.sent(Etx), 2);

    // Closing the window deactivates it without a stop; only the Close button sends the third Etx.
    f_handwheel->close(); // the close box: nothing sent
    QVERIFY(!f_handwheel->active());
    QTest::qWait(100);
    QCOMPARE(f.sent(Etx), 2);

    f_main->mi_wheel->trigger();
    QVERIFY(f_handwheel->active());
    f_handwheel->btn_close->click();
    QTRY_COMPARE(f.sent(Etx), 3);
    QVERIFY(!f_handwheel->isVisible());
    QVERIFY(!f_handwheel->active());
}

TARVEX_TEST_MAIN(TestHandWheel)
#include "tst_handwheel.moc"
