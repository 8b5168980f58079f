/*
 * Checks the tableau's plain helpers without widgets or an application object: which poll step
 * each timer tick runs, how the three caption lines join, and how a chosen picture path is stored
 * against a base directory and found again. Every test but iconLocation is data-driven, and each
 * row compares one function's result with its expected column.
 */
#include "tableau/buttondef.h"
#include "tableau/iconpath.h"
#include "tableau/tableaupoll.h"
#include "testprogram.h"

#include <QTest>

class TestTableauLogic : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void caption_data();
    void caption();
    void storedIconPath_data();
    void storedIconPath();
    void iconLocation();
};

void TestTableauLogic::steps_data() {
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("step"); // -1: nothing
    const int nothing = -1;
    // Ticks 1 to 3 ask position, switches and status, ticks 4 and 5 ask nothing, and the same
    // pattern follows from tick 6, so two rounds of a five-tick cycle are checked.
    const int expected[] = {
        int(PollStep::Position), int(PollStep::Switches), int(PollStep::Status), nothing, nothing,
        int(PollStep::Position), int(PollStep::Switches), int(PollStep::Status), nothing, nothing};
    for (int tick = 1; tick <= 10; ++tick)
        QTest::addRow("tick %d", tick) << tick << expected[tick - 1];
}

void TestTableauLogic::steps() {
    QFETCH(int, tick);
    const auto step = TableauStep(tick);
    // TableauStep returns an optional; an empty one maps to -1 to compare with the step column.
    QTEST(step ? int(*step) : -1, "step");
}

void TestTableauLogic::caption_data() {
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one line") << "A"
                              << ""
                              << ""
                              << "A";
    QTest::newRow("three lines") << "A"
                                 << "B"
                                 << "C"
                                 << "A\nB\nC";
    // An empty second or third line is dropped, while an empty first line is kept, so "", "B", ""
    // gives "\nB" with B under a blank line.
    QTest::newRow("empty middle line left out") << "A"
                                                << ""
                                                << "C"
                                                << "A\nC";
    QTest::newRow("empty first line kept") << ""
                                           << "B"
                                           << ""
                                           << "\nB";
}

void TestTableauLogic::caption() {
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, line3);
    ButtonDef button;
    button.caption1 = line1;
    button.caption2 = line2;
    button.caption3 = line3;
    QTEST(ButtonCaption(button), "caption");
}

void TestTableauLogic::storedIconPath_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    // StoredIconPath takes the chosen path first and the base second; inside the base the result
    // is relative, elsewhere the chosen path stays as it is.
    QTest::newRow("inside") << "/opt/tt"
                            << "/opt/tt/usertableau/go.bmp"
                            << "usertableau/go.bmp";
    // A trailing slash on the base must not leave one on the result: "/opt/tt/" and
    // "/opt/tt/go.png" give "go.png", not "/go.png".
    QTest::newRow("base with slash") << "/opt/tt/"
                                     << "/opt/tt/go.png"
                                     << "go.png";
    // The ".." is resolved first, so "/opt/tt/x/../usertableau/go.bmp" counts as
    // "/opt/tt/usertableau/go.bmp" and lies inside the base.
    QTest::newRow("dotted way in") << "/opt/tt"
                                   << "/opt/tt/x/../usertableau/go.bmp"
                                   << "usertableau/go.bmp";
    // A plain cut of the base's length would name a file that does not exist.
    QTest::newRow("sibling sharing the prefix") << "/opt/tt"
                                                << "/opt/tt2/go.bmp"
                                                << "/opt/tt2/go.bmp";
    QTest::newRow("elsewhere") << "/opt/tt"
                               << "/home/op/pic.png"
                               << "/home/op/pic.png";
}

void TestTableauLogic::storedIconPath() {
    QFETCH(QString, base);
    QFETCH(QString, chosen);
    QTEST(StoredIconPath(chosen, base), "stored");
}

void TestTableauLogic::iconLocation() {
    // IconLocation reverses the storing: a relative path is joined to the base, an absolute one is
    // returned unchanged.
    QCOMPARE(IconLocation("usertableau/go.bmp", "/opt/tt"), QString("/opt/tt/usertableau/go.bmp"));
    QCOMPARE(IconLocation("/home/op/pic.png", "/opt/tt"), QString("/home/op/pic.png"));
}

TARVEX_TEST_APPLESS_MAIN(TestTableauLogic)
#include "tst_tableaulogic.moc"
