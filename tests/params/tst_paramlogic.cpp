/*
 * Exercises the parameter dialogs' non-widget routines: reads, set steps, axis error checks, the
 * orvan error drain, and pure parsing and formatting helpers. Tests that talk to a controller
 * first script a FakeController's replies and connect it. They then call one routine and compare
 * both its result and the lines the controller received, so the order and wording of follow-up
 * commands are part of what is checked. Wire lines have the form "<params> <axis> <command>", so a
 * read without parameters starts with a space. Helper tests need no controller and run from data
 * rows.
 */
#include "common/axisnumber.h"
#include "fakecontroller.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "params/paramexchange.h"
#include "params/paramfields.h"
#include "params/powerupoptions.h"
#include "params/stagenumbers.h"
#include "testprogram.h"

#include <QTest>

// The window-free routines of the parameter dialogs against a scripted controller.
class TestParamLogic : public QObject {
    Q_OBJECT
private slots:
    // The same reset runs before and after every test, so each test starts and ends with the link
    // and log in that reset state.
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }

    void getParamTrimsAndClearsAfterSilence_data();
    void getParamTrimsAndClearsAfterSilence();
    void quickReadSendsNoClear();
    void lostLinkEndsReadsAndSets();
    void checkAxisError_data();
    void checkAxisError();
    void orvanDrainStopsAtZeroOrAfter31_data();
    void orvanDrainStopsAtZeroOrAfter31();
    void twoValueSplit_data();
    void twoValueSplit();
    void sharedReadGoesOutOnce();
    void setStepSendsChecksAndReadsBack();
    void setStepWithoutCheckOrReadBack();
    void choiceIndexes_data();
    void choiceIndexes();
    void typedAxis_data();
    void typedAxis();
    void powerUpFile();
    void powerUpBits();
    void stageNumbers_data();
    void stageNumbers();
};

// A read without a value says why; it is never an empty value.
void TestParamLogic::getParamTrimsAndClearsAfterSilence_data() {
    QTest::addColumn<QList<QByteArray>>("reply");
    QTest::addColumn<QString>("value"); // empty: none
    QTest::addColumn<QString>("missing");
    // Every line the controller received, in order, so the follow-up "gne" and "nclear" are
    // checked as well as the value.
    QTest::addColumn<QStringList>("wire");
    // The spaces and the tab around the number are trimmed, and a good answer sends nothing after
    // the read.
    QTest::newRow("answered") << QList<QByteArray>{"  12.5\t"} << "12.5"
                              << "" << QStringList{" 1 gnv"};
    // A silent controller gives no value and the reason "no answer". The read is followed by "gne"
    // and then "nclear" on the same axis, with no "ngsp" in between.
    QTest::newRow("silent") << QList<QByteArray>{} << ""
                            << "no answer" << QStringList{" 1 gnv", " 1 gne", " 1 nclear"};
    // A reply of only spaces also gives no value, with its own reason, and draws the same
    // follow-up lines as silence.
    QTest::newRow("blank") << QList<QByteArray>{"   "} << ""
                           << "empty reply" << QStringList{" 1 gnv", " 1 gne", " 1 nclear"};
}

void TestParamLogic::getParamTrimsAndClearsAfterSilence() {
    QFETCH(QList<QByteArray>, reply);
    QFETCH(QString, value);
    QFETCH(QString, missing);
    QFETCH(QStringList, wire);
    FakeController controller;
    controller.answer("gnv", reply);
    // "gne" is scripted for every row so that the follow-up after a failed read gets an answer.
    controller.answer("gne", {"2000"});
    QVERIFY(controller.connect());
    const ParamRead read = GetParam("gnv", 1);
    // has_value must match whether a value is expected; value_or(QString()) then compares the
    // text, with an empty string standing for "no value".
    QCOMPARE(read.value.has_value(), !value.isEmpty());
    QCOMPARE(read.value.value_or(QString()), value);
    QCOMPARE(read.missing, missing);
    QVERIFY(!read.linkLost);
    QCOMPARE(controller.settledLines(), wire);
}

// A quick-paced read that gets no answer sends only the request, without the "gne" and "nclear"
// that GetParam's silent case adds. The parameter "7" goes before the axis, giving "7 3 getsp".
void TestParamLogic::quickReadSendsNoClear() {
    FakeController controller;
    QVERIFY(controller.connect());
    QVERIFY(!ReadParam("getsp", 3, QuickPacing, "7").value);
    QCOMPARE(controller.settledLines(), QStringList{"7 3 getsp"});
}

// Once the controller hangs up nothing more is asked or sent, and each read
// says the link is lost instead of waiting for an answer.
void TestParamLogic::lostLinkEndsReadsAndSets() {
    FakeController controller;
    controller.answer("gnv", {"10"});
    // Asking "gna" makes the fake hang up, after "gnv" has already been answered with "10".
    controller.hangUpOn("gna");
    QVERIFY(controller.connect());
    const std::vector<ParamField> fields{
        {.readCommand = "gnv"}, {.readCommand = "gna"}, {.readCommand = "getnstopdecel"}};
    // Three fields are read on axis 1, but only the first two reach the wire, as the final
    // comparison shows.
    const QList<ParamRead> reads = ReadFields(fields, 1, SteadyPacing);
    QCOMPARE(reads[0].value, std::optional<QString>("10"));
    // The read that caused the hang-up and the one after it both report "link lost" without a
    // value.
    for (const ParamRead &read : reads.mid(1)) {
        QVERIFY(!read.value);
        QVERIFY(read.linkLost);
        QCOMPARE(read.missing, QString("link lost"));
    }
    QVERIFY(LinkUnusable());
    // With the link gone, a set step calls none of its callbacks, so the listing callback never
    // sets shown.
    bool shown = false;
    RunSetStep({.readCommand = "gnv", .setCommand = "snv"}, "5", 1, SteadyPacing,
               {[&](const QString &) { shown = true; }, {}, {}});
    QVERIFY(!shown);
    QVERIFY(CheckAxisError(1)); // unknown counts as an error
    // lines() holds the whole conversation: just the two reads. The third field, the set and the
    // error check sent nothing.
    QCOMPARE(controller.lines(), (QStringList{" 1 gnv", " 1 gna"}));
}

// Each row scripts the replies to "gne" and "ngsp" and expects whether axis 2 is in error and
// whether "nclear" follows. A nonzero "gne" alone ("1002", "0") means an error without a clear. A
// nonzero "ngsp" ("0", "1") brings both an error and a clear.
void TestParamLogic::checkAxisError_data() {
    QTest::addColumn<QByteArray>("gne");
    QTest::addColumn<QByteArray>("ngsp");
    QTest::addColumn<bool>("inError");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("both 0") << QByteArray("0") << QByteArray("0") << false << false;
    QTest::newRow("stack left") << QByteArray("0") << QByteArray("1") << true << true;
    QTest::newRow("error only") << QByteArray("1002") << QByteArray("0") << true << false;
    QTest::newRow("error and stack") << QByteArray("1002") << QByteArray("2") << true << true;
    // No answers at all count as an error and still send "nclear".
    QTest::newRow("silent") << QByteArray() << QByteArray() << true << true;
}

void TestParamLogic::checkAxisError() {
    QFETCH(QByteArray, gne);
    QFETCH(QByteArray, ngsp);
    QFETCH(bool, inError);
    QFETCH(bool, cleared);
    FakeController controller;
    // An empty "gne" cell leaves both commands unscripted, so the fake stays silent to them.
    if (!gne.isEmpty()) {
        controller.answer("gne", {gne});
        controller.answer("ngsp", {ngsp});
    }
    QVERIFY(controller.connect());
    QCOMPARE(CheckAxisError(2), inError);
    // Both questions go out in every row, in this order, and "nclear" only ever comes after them.
    QStringList wire{" 2 gne", " 2 ngsp"};
    if (cleared)
        wire << " 2 nclear";
    QCOMPARE(controller.settledLines(), wire);
}

void TestParamLogic::orvanDrainStopsAtZeroOrAfter31_data() {
    QTest::addColumn<QList<QByteArray>>("replies");
    // How many times "ge" goes out before the drain stops.
    QTest::addColumn<int>("asked");
    QTest::newRow("zero at once") << QList<QByteArray>{"0"} << 1;
    // Neither "1002" nor the padded " 5 " is zero, so asking goes on until the third reply.
    QTest::newRow("zero on the third") << QList<QByteArray>{"1002", " 5 ", "0"} << 3;
    // A single scripted "1002" yields 31 asks, so the fake must keep repeating it. Silence would
    // end the drain after one ask, as the last row shows.
    QTest::newRow("never zero") << QList<QByteArray>{"1002"} << 31;
    QTest::newRow("silent") << QList<QByteArray>{} << 1;
}

void TestParamLogic::orvanDrainStopsAtZeroOrAfter31() {
    QFETCH(QList<QByteArray>, replies);
    QFETCH(int, asked);
    FakeController controller;
    controller.answer("ge", replies);
    QVERIFY(controller.connect());
    DrainOrvanErrors();
    // QStringList(asked, "ge") builds asked copies of a bare "ge", which carries no axis and no
    // parameters.
    QCOMPARE(controller.settledLines(), QStringList(asked, "ge"));
}

// ShownPart splits a two-value reply at its first space into First and Rest.
void TestParamLogic::twoValueSplit_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("rest");
    QTest::newRow("two numbers") << "0.5 1"
                                 << "0.5"
                                 << "1";
    // With a single word, First is empty and Rest takes the whole reply, so a one-value reply
    // fills only the second field.
    QTest::newRow("one number") << "1"
                                << ""
                                << "1";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // Only the first space splits, so Rest keeps "2 3" as it was.
    QTest::newRow("three words") << "1 2 3"
                                 << "1"
                                 << "2 3";
}

void TestParamLogic::twoValueSplit() {
    QFETCH(QString, reply);
    QFETCH(QString, first);
    QFETCH(QString, rest);
    QCOMPARE(ShownPart(ReplyPart::First, reply), first);
    QCOMPARE(ShownPart(ReplyPart::Rest, reply), rest);
    // All returns the reply unchanged in every row.
    QCOMPARE(ShownPart(ReplyPart::All, reply), reply);
}

// Two fields with the same command and parameters share one request, whose reply is split by their
// shown parts. "getuv" with parameters "0" and "1" are different requests, so they go out
// separately and receive the scripted "7" and "8" in turn.
void TestParamLogic::sharedReadGoesOutOnce() {
    FakeController controller;
    controller.answer("getncalvel", {"0.5 1"});
    controller.answer("getuv", {"7", "8"});
    QVERIFY(controller.connect());
    const std::vector<ParamField> fields{
        {.readCommand = "getncalvel", .shown = ReplyPart::First},
        {.readCommand = "getncalvel", .shown = ReplyPart::Rest},
        {.readCommand = "getuv", .readParams = "0"},
        {.readCommand = "getuv", .readParams = "1"},
    };
    QStringList values;
    // "(none)" would mark a field that got no value, so the comparison also proves that all four
    // fields were read.
    for (const ParamRead &read : ReadFields(fields, 1, QuickPacing))
        values << read.value.value_or("(none)");
    QCOMPARE(values, (QStringList{"0.5", "1", "7", "8"}));
    QCOMPARE(controller.settledLines(), (QStringList{" 1 getncalvel", "0 1 getuv", "1 1 getuv"}));
}

// Setting "1.5" with the suffix " 2" on axis 2 gives the line "1.5 2 2 setncalvel". The check then
// finds "gne" 1002 and "ngsp" 1 and sends "nclear". The read-back of "0.5 1" shows its Rest part,
// "1".
void TestParamLogic::setStepSendsChecksAndReadsBack() {
    FakeController controller;
    controller.answer("gne", {"1002"});
    controller.answer("ngsp", {"1"});
    controller.answer("getncalvel", {"0.5 1"});
    QVERIFY(controller.connect());
    const ParamField calOut{.readCommand = "getncalvel",
                            .shown = ReplyPart::Rest,
                            .setCommand = "setncalvel",
                            .setSuffix = " 2"};
    QStringList seen;
    // The three callbacks receive, in order: the listed set line, the failed error check with its
    // reason, and the read shown back in the field.
    RunSetStep(calOut, "1.5", 2, SteadyPacing,
               {[&](const QString &line) { seen << "listed " + line; },
                [&](const AxisErrorCheck &check) { seen << "red: " + check.reason; },
                [&](const ParamRead &shown) { seen << "shows " + shown.value.value_or("-"); }});
    QCOMPARE(seen, (QStringList{"listed 1.5 2 2 setncalvel", "red: error 1002", "shows 1"}));
    QCOMPARE(controller.settledLines(), (QStringList{"1.5 2 2 setncalvel", " 2 gne", " 2 ngsp",
                                                     " 2 nclear", " 2 getncalvel"}));
}

void TestParamLogic::setStepWithoutCheckOrReadBack() {
    FakeController controller;
    QVERIFY(controller.connect());
    // With error checking and read-back both off and no read command, the step sends only the set
    // line.
    const ParamField axisOff{.setCommand = "setaxis", .errorChecked = false, .readBack = false};
    QString listed;
    RunSetStep(axisOff, "0", 3, QuickPacing, {[&](const QString &line) { listed = line; }, {}, {}});
    QCOMPARE(listed, QString("0 3 setaxis"));
    QCOMPARE(controller.settledLines(), QStringList{"0 3 setaxis"});
}

// A reply that names no choice is no choice, never some other one.
void TestParamLogic::choiceIndexes_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("firstDigit");
    QTest::addColumn<int>("thirdDigit");
    QTest::newRow("switches 0 1") << "0 1" << NoChoice << 0 << 1;
    QTest::newRow("single character") << "2" << 2 << 2 << NoChoice;
    QTest::newRow("empty") << "" << NoChoice << NoChoice << NoChoice;
    QTest::newRow("words") << "on x" << NoChoice << NoChoice << NoChoice;
    QTest::newRow("two digits") << "12" << 12 << 1 << NoChoice;
}

void TestParamLogic::choiceIndexes() {
    QFETCH(QString, reply);
    QFETCH(int, index);
    QFETCH(int, firstDigit);
    QFETCH(int, thirdDigit);
    QCOMPARE(ChoiceIndex(reply), index);
    QCOMPARE(ChoiceDigit(reply, 0), firstDigit);
    QCOMPARE(ChoiceDigit(reply, 2), thirdDigit);
    // A failed read has no value, so it is no choice whatever its reason.
    QCOMPARE(ChoiceIndex(ParamRead{std::nullopt, "no answer"}), NoChoice);
}

// With 4 as the highest axis, only whole numbers 1 to 4 are accepted, with surrounding spaces
// allowed. value_or(0) turns a rejection into the 0 of the axis column.
void TestParamLogic::typedAxis_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("axis"); // 0: none
    QTest::newRow("in range") << " 3 " << 3;
    QTest::newRow("last") << "4" << 4;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("too high") << "5" << 0;
    QTest::newRow("text") << "two" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestParamLogic::typedAxis() {
    QFETCH(QString, typed);
    QFETCH(int, axis);
    QCOMPARE(TypedAxisNumber(typed, 4).value_or(0), axis);
}

// The first line is a heading and makes no box, and the blank line makes none either, so six lines
// give four boxes. "nil" becomes the caption "-" on a disabled box, and spaces around a caption
// are dropped.
void TestParamLogic::powerUpFile() {
    const QList<PowerUpBox> boxes =
        PowerUpBoxes({"Power-up options", "nil", "  Home  ", "", "NIL", "Calibrate"});
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes[0].caption, QString("-"));
    QVERIFY(!boxes[0].enabled);
    QCOMPARE(boxes[1].caption, QString("Home"));
    QVERIFY(boxes[1].enabled);
    QCOMPARE(boxes[2].caption, QString("-")); // spare, but only "nil" itself is disabled
    QVERIFY(boxes[2].enabled);
    QCOMPARE(boxes[3].caption, QString("Calibrate"));
    // A file that cannot be opened gives a false result instead of boxes.
    QVERIFY(!ReadPowerUpFile("/nonexistent/powerup.txt"));
}

void TestParamLogic::powerUpBits() {
    // "5" is binary 101, so bits 0 and 2 are ticked, and the list has eight entries.
    QCOMPARE(PowerUpTicks("5"),
             (QList<bool>{true, false, true, false, false, false, false, false}));
    QVERIFY(!PowerUpTicks("junk")); // no value to tick or to write back
    QList<bool> ticked(10, false);
    ticked[1] = ticked[7] = ticked[9] = true; // a tenth box is shown but never written
    // Ticks at bits 1 and 7 give 2 + 128 = 130. Bit 9 lies past the eighth bit and adds nothing.
    QCOMPARE(PowerUpValue(ticked), 130);
    QCOMPARE(PowerUpValue({true, true}), 3); // fewer boxes than bits: the rest is 0
}

// ShippedTraits gives each type its stage decimals: four for the tarvex types and six for dravik
// and orvan. Text that is not a number is sent as zero in that format.
void TestParamLogic::stageNumbers_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("tarvex") << "tarvex"
                            << "1"
                            << "1.0000";
    QTest::newRow("tarvex-nt") << "tarvex-nt"
                               << "2.5"
                               << "2.5000";
    QTest::newRow("dravik") << "dravik"
                            << "1"
                            << "1.000000";
    QTest::newRow("orvan negative") << "orvan"
                                    << "-3.25"
                                    << "-3.250000";
    QTest::newRow("not a number") << "tarvex"
                                  << "abc"
                                  << "0.0000";
}

void TestParamLogic::stageNumbers() {
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(StageNumberText(typed, ShippedTraits(type).stageDecimals), sent);
}

TARVEX_TEST_GUILESS_MAIN(TestParamLogic)
#include "tst_paramlogic.moc"
