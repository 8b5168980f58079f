/*
 * Checks the multi-axis helpers. InvertPresent, SelectPresent and TickMask are tested on sets of
 * present axes. PlanCalculator turns typed text plus ticked axes into lines to send. Each plan row
 * gives the typed text, the ticked axes and LastAxis, and is checked against the expected lines.
 */
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/multiaxis.h"
#include "testprogram.h"

#include <QTest>

namespace {
// The axis number is used directly as the index, so each number must lie within PerAxis.
PerAxis<bool> axes(std::initializer_list<int> numbers) {
    PerAxis<bool> set{};
    for (int axis : numbers)
        set[size_t(axis)] = true;
    return set;
}

// Lists the ticked axes in ascending order, from 0 through MaxAxis.
QList<int> ticked(const AxisTicks &ticks) {
    QList<int> numbers;
    for (int axis = 0; axis <= MaxAxis; ++axis) {
        if (ticks[size_t(axis)])
            numbers << axis;
    }
    return numbers;
}
} // namespace

class TestMultiAxis : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetLinkAndLog();
        // Reset before every row, so that each plan row reads these six entries and nothing left
        // over from a previous row.
        CommandTable = {"np;1;0;0-0;true;",         "ncal;0;0;0-0;true;",      "nr;0;0;0-0;true;",
                        "setaxisno;0;1;1-16;true;", "getnlimit;2;0;0-0;true;", "gnv;1;0;;true;"};
    }
    void cleanup() { ResetLinkAndLog(); }

    void selectAndInvertTouchOnlyPresentAxes();
    void plan_data();
    void plan();
};

void TestMultiAxis::selectAndInvertTouchOnlyPresentAxes() {
    const PerAxis<bool> present = axes({1, 2});
    const AxisTicks inverted = InvertPresent(AxisTicks{}, present);
    QCOMPARE(ticked(inverted), QList<int>({1, 2}));
    // Each axis n sets bit n-1: for axes 1 and 2 the mask is 1+2 = 3.
    QCOMPARE(TickMask(inverted), 3);
    // Present axes 1 and 2 flip while absent axis 5 keeps its tick: {2,5} becomes {1,5}.
    QCOMPARE(ticked(InvertPresent(axes({2, 5}), present)), QList<int>({1, 5}));
    QCOMPARE(ticked(SelectPresent(present)), QList<int>({1, 2}));
    QCOMPARE(TickMask(axes({16})), 1 << 15);
}

void TestMultiAxis::plan_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<int>("lastAxis");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no reply: group address")
        << "ncal" << QList<int>{1, 3} << 16 << QStringList{"-5 ncal"};
    QTest::newRow("typed axis is a parameter")
        << "5 1 nr" << QList<int>{1, 2, 3} << 16 << QStringList{"5 1 -7 nr"};
    QTest::newRow("capitals and blanks")
        << "  NCAL " << QList<int>{2} << 16 << QStringList{"-2 ncal"};
    QTest::newRow("absent axis stays in the group")
        << "ncal" << QList<int>{1, 5} << 16 << QStringList{"-17 ncal"};
    QTest::newRow("one reply: each ticked axis")
        << "np" << QList<int>{2, 4} << 16 << QStringList{"2 np", "4 np"};
    // Axis 4 lies beyond LastAxis 3 and axis 5 is absent, so only axis 2 remains.
    QTest::newRow("absent or beyond LastAxis skipped")
        << "np" << QList<int>{2, 4, 5} << 3 << QStringList{"2 np"};
    QTest::newRow("faulty table line still has its key")
        << "gnv" << QList<int>{2} << 16 << QStringList{"2 gnv"};
    QTest::newRow("two replies") << "getnlimit" << QList<int>{1} << 16 << QStringList{};
    QTest::newRow("unknown command") << "1 frobnicate" << QList<int>{1} << 16 << QStringList{};
    QTest::newRow("setaxisno never to a group")
        << "2 setaxisno" << QList<int>{1} << 16 << QStringList{};
    QTest::newRow("nothing ticked") << "ncal" << QList<int>{} << 16 << QStringList{};
    QTest::newRow("empty text") << "" << QList<int>{1} << 16 << QStringList{};
}

void TestMultiAxis::plan() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, ticks);
    QFETCH(int, lastAxis);
    AxisTicks ticked{};
    for (int axis : ticks)
        ticked[size_t(axis)] = true;
    // Axes 1 to 4 are present in every row.
    const auto sends = PlanCalculator(typed, ticked, axes({1, 2, 3, 4}), lastAxis);
    QStringList lines;
    for (const CalculatorSend &send : sends)
        lines << send.line;
    QTEST(lines, "lines");
}

TARVEX_TEST_GUILESS_MAIN(TestMultiAxis)
#include "tst_multiaxis.moc"
