/*
 * Tests the parameter dialogs against a FakeController that answers each command word from a queue
 * of replies. Each test builds a Bench, which resets link and units, preloads an answer for every
 * read the dialogs make, connects, sets the controller type and scanned axes, and points BaseDir
 * at a temporary directory for the type's data files. A test then shows a dialog, waits until its
 * opening read is done, edits fields and calls btn_setClick. It checks the fields, colours,
 * tooltips, the set lines listed in lbx_set, and the lines the controller received, taken in
 * slices with newLines.
 */
#include "common/shared.h"
#include "fakecontroller.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "paintedred.h"
#include "params/powerupoptions.h"
#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"
#include "params/u_radiogroup.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/unitstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {
// A connected scripted controller of one type with the given axes present, and
// a start directory for the type's data files.
struct Bench {
    // Records the messages the program reports; closedLoopSet counts them.
    MessageRecorder said;
    // Holds the per-type data files; BaseDir points here while the bench lives.
    QTemporaryDir dir;
    // Declared after dir, so it is built after the directory and destroyed before it.
    FakeController controller;

    // present must not be empty, since its smallest and largest entries are dereferenced below.
    explicit Bench(const QString &type, const QList<int> &present = {1}, int current = 1) {
        ResetLinkAndLog();
        ResetUnits();
        // Every read answers unless a test silences it: a silent read costs a
        // reply timeout and two more exchanges.
        for (const auto &[word, reply] :
             std::initializer_list<std::pair<QByteArray, QByteArray>>{{"gne", "0"},
                                                                      {"ngsp", "0"},
                                                                      {"gnv", "10"},
                                                                      {"gna", "100"},
                                                                      {"getnstopdecel", "200"},
                                                                      {"gsd", "200"},
                                                                      {"getncalvel", "2 0.5"},
                                                                      {"getnrmvel", "2 0.5"},
                                                                      {"getaxis", "1"},
                                                                      {"getpitch", "1"},
                                                                      {"getsw", "0 0"},
                                                                      {"getncalswdist", "0.5"},
                                                                      {"getmotiondir", "0"},
                                                                      {"getinilimit", "-1000 1000"},
                                                                      {"getcloop", "0"},
                                                                      {"getselpos", "0"},
                                                                      {"getclperiod", "0.02"},
                                                                      {"getsp", "0.5"},
                                                                      {"getclwindow", "0.001"},
                                                                      {"getclwintime", "10"},
                                                                      {"getnpowerup", "0"},
                                                                      {"getuv", "0"}})
            controller.answer(word, {reply});
        // The scan connect runs first; the type, directory and axis fields are set afterwards so
        // they describe this bench.
        controller.connect();
        SetShippedControllerType(type);
        TestLink().ControllerDir = type;
        for (int axis : present)
            TestLink().AxisPresent[axis] = true;
        // For {1, 3} this gives a count of 2, lowest 1 and highest 3, leaving axis 2 inside the
        // range but absent.
        TestLink().AxisCount = int(present.size());
        TestLink().LowestAxis = *std::min_element(present.begin(), present.end());
        TestLink().HighestAxis = *std::max_element(present.begin(), present.end());
        TestLink().CurrentAxis = current;
        // Dialogs look for their data files below BaseDir.
        BaseDir = dir.path();
    }
    // Resets the link and clears BaseDir before the temporary directory is removed.
    ~Bench() {
        ResetLinkAndLog();
        BaseDir.clear();
    }
    // Writes to <dir>/controller/<ControllerDir>/<name>; if the file cannot be opened nothing is
    // written and no error is raised.
    void writeData(const QString &name, const QByteArray &content) const {
        const QString folder = dir.filePath("controller/" + Link.ControllerDir);
        QDir().mkpath(folder);
        QFile file(folder + '/' + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
};

// Shows the dialog and waits (bounded) until its opening read is over.
bool Opened(TParamDialog &dialog) {
    // Showing the dialog starts its opening read.
    dialog.show();
    QDeadlineTimer deadline(10000);
    // Waits in 5 ms steps with events processed, for at most 10 s.
    while (dialog.busy() && !deadline.hasExpired())
        QTest::qWait(5);
    // False means the dialog was still busy when the deadline ran out.
    return !dialog.busy();
}

// The set lines the dialog lists, in the order it sent them.
QStringList listed(const TParamDialog &dialog) {
    QStringList lines;
    for (int row = 0; row < dialog.lbx_set->count(); ++row)
        lines << dialog.lbx_set->item(row)->text();
    return lines;
}

// Finds the label whose buddy is the field; "(no label)" tells a missing label apart from an empty
// caption.
QString captionOf(const QWidget *field) {
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return label->text();
    }
    return "(no label)";
}

QList<bool> ticks(const Tf_powerup &dialog) {
    QList<bool> ticked;
    for (const QCheckBox *box : dialog.boxes)
        ticked << box->isChecked();
    return ticked;
}

// A header line followed by eight option names, used where the tests need a full power-up file.
const QByteArray EightBits =
    "Options\nOn\nCalibrate\nMeasure\nHome\nRestore\nCurrent\nLoop\nBrake\n";
} // namespace

class TestParamDialogs : public QObject {
    Q_OBJECT
private slots:
    // Sets the C locale as default for all dialogs, so tests can compare dot-formatted numbers
    // while typing commas to check conversion.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void twoValueReplies_data();
    void twoValueReplies();
    void decimalCommaAndSkippedField();
    void errorColours_data();
    void errorColours();
    void orvanCommandsAndDrain_data();
    void orvanCommandsAndDrain();
    void selectorFollowsTheScan();
    void absentCurrentAxisReadsNothing();
    void enterOnSelector_data();
    void enterOnSelector();
    void setIsLockedWhileItRuns();

    void powerUpTicksAndValue();
    void powerUpRead_data();
    void powerUpRead();
    void powerUpWithoutFile();

    void userVariablesReadAndSet();
    void userVariablesAbsentAxis();

    void closedLoopSet_data();
    void closedLoopSet();
    void closedLoopNeedsTheOption();

    void stagePitchFormat_data();
    void stagePitchFormat();
    void stageSwitchesAndLimits_data();
    void stageSwitchesAndLimits();
    void stageWithoutTypeNames();
    void stagePitchReadBackBeforeErrorCheck();
};

void TestParamDialogs::twoValueReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // A two-number reply fills both the in and the out field.
    QTest::newRow("two numbers") << QByteArray("0.5 1") << "0.5"
                                 << "1";
    // A single number goes to the out field; the in field stays empty and disabled.
    QTest::newRow("one number") << QByteArray("1") << ""
                                << "1";
}

void TestParamDialogs::twoValueReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, in);
    QFETCH(QString, out);
    Bench bench("tarvex");
    bench.controller.answer("getncalvel", {reply});
    bench.controller.answer("getnrmvel", {reply});
    Tf_cfg_dynamic_parm dialog;
    // The caption carries the unit, so it stays empty until the opening read has filled it in.
    QCOMPARE(captionOf(dialog.ed_vel), QString()); // empty before the first read
    QVERIFY(Opened(dialog));
    for (const auto &[inField, outField] : {std::pair{dialog.ed_calin, dialog.ed_calout},
                                            std::pair{dialog.ed_rmin, dialog.ed_rmout}}) {
        QCOMPARE(inField->text(), in);
        QCOMPARE(inField->isEnabled(), !in.isEmpty());
        QCOMPARE(outField->text(), out);
        QVERIFY(outField->isEnabled());
    }
    QCOMPARE(captionOf(dialog.ed_vel), QString("Velocity mm/s"));
    QCOMPARE(captionOf(dialog.ed_stpdcl), QString("Stopdecel mm/s\u00B2"));
    QCOMPARE(captionOf(dialog.ed_rmout), QString("Velocity-Out mm/s"));
}

void TestParamDialogs::decimalCommaAndSkippedField() {
    // Axes 1 and 2 are present and axis 2 is current; its unit is set to degrees.
    Bench bench("tarvex", {1, 2}, 2);
    Units.UnitName[2] = "\u00B0";
    // The opening read gets "10" and every later read "1.5", because the last reply in a queue
    // repeats.
    bench.controller.answer("gnv", {"10", "1.5"});
    // An empty queue leaves the question unanswered, so the field stays disabled and is skipped on
    // Set.
    bench.controller.answer("getnstopdecel", {});
    Tf_cfg_dynamic_parm dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(captionOf(dialog.ed_acc), QString("Acceleration \u00B0/s\u00B2"));
    QVERIFY(!dialog.ed_stpdcl->isEnabled()); // no answer to "getnstopdecel"
    dialog.ed_vel->setText("1,5");
    // Discards the opening lines, so the next slice holds only what Set sent.
    bench.controller.newLines();
    dialog.btn_setClick();
    QCOMPARE(dialog.ed_vel->text(), QString("1.5"));
    // The typed "1,5" goes out as "1.5". The two-value read "2 0.5" gives one set line per value,
    // each with the value, its index and the axis.
    const QStringList expected{"1.5 2 snv",          "100 2 sna",       "2 1 2 setncalvel",
                               "0.5 2 2 setncalvel", "2 1 2 setnrmvel", "0.5 2 2 setnrmvel"};
    QCOMPARE(listed(dialog), expected);
    const QStringList wire = bench.controller.newLines();
    // An error check comes before the first value is set and another follows it.
    QCOMPARE(wire.mid(0, 4), (QStringList{" 2 gne", " 2 ngsp", "1.5 2 snv", " 2 gne"}));
    QVERIFY(!wire.join('|').contains("stopdecel"));
    QVERIFY(dialog.btn_close->isEnabled());
}

void TestParamDialogs::errorColours_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("gne");
    QTest::addColumn<QByteArray>("ngsp");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("rejection");
    // gne is the error number and ngsp the count of parameters left on the stack.
    QTest::newRow("no error") << "tarvex" << QByteArray("0") << QByteArray("0") << false
                              << QString();
    // A stack count alone is a rejection and makes the dialog send nclear.
    QTest::newRow("stack only") << "tarvex" << QByteArray("0") << QByteArray("1") << true
                                << "1 parameter(s) left on the stack";
    // An error number alone does not send nclear; the rejection names only the number.
    QTest::newRow("error only") << "tarvex" << QByteArray("1002") << QByteArray("0") << false
                                << "error 1002";
    QTest::newRow("both") << "tarvex" << QByteArray("1002") << QByteArray("1") << true
                          << "error 1002";
    // For tarvex the program knows the text for 13 itself, without asking the controller.
    QTest::newRow("known machine error") << "tarvex" << QByteArray("13") << QByteArray("0") << false
                                         << "error 13: Following error detected!";
    // Orvan asks the controller for the text via merrordecode.
    QTest::newRow("orvan names its error") << "orvan" << QByteArray("1002") << QByteArray("0")
                                           << false << "error 1002: Parameter out of range";
}

// A rejected value stays red, and its hint and the status line say the
// controller's error number and, where it is known, its text.
void TestParamDialogs::errorColours() {
    QFETCH(QString, type);
    QFETCH(QByteArray, gne);
    QFETCH(QByteArray, ngsp);
    QFETCH(bool, cleared);
    QFETCH(QString, rejection);
    Bench bench(type);
    bench.controller.answer("merrordecode", {"\"Parameter out of range\""});
    bench.controller.answer("ge", {"0"});
    Tf_cfg_dynamic_parm dialog;
    QVERIFY(Opened(dialog));
    // The tooltip before any Set, to which a rejection is appended and later removed.
    const QString hint = dialog.ed_vel->toolTip();
    bench.controller.answer("gne", {gne});
    bench.controller.answer("ngsp", {ngsp});
    // Discards the opening lines, so the check below sees only what Set sent.
    bench.controller.newLines();
    dialog.btn_setClick();
    QCOMPARE(PaintedRed(dialog.ed_vel), !rejection.isEmpty());
    // nclear goes out only when the stack count is not zero.
    QCOMPARE(bench.controller.newLines().contains(" 1 nclear"), cleared);
    if (rejection.isEmpty()) {
        QCOMPARE(dialog.ed_vel->toolTip(), hint);
        QCOMPARE(dialog.lb_status->text(), QString());
        return;
    }
    // The rejection is added on its own line after the original hint.
    QCOMPARE(dialog.ed_vel->toolTip(), hint + "\nRejected by the controller: " + rejection);
    QVERIFY2(dialog.lb_status->text().contains(rejection), qPrintable(dialog.lb_status->text()));

    // Set again without an error: white, and the hint its own again.
    bench.controller.answer("gne", {"0"});
    // With both checks answering 0, the next Set must undo the red colour, the hint and the status
    // line.
    bench.controller.answer("ngsp", {"0"});
    dialog.btn_setClick();
    QVERIFY(!PaintedRed(dialog.ed_vel));
    QCOMPARE(dialog.ed_vel->toolTip(), hint);
    QCOMPARE(dialog.lb_status->text(), QString());
}

void TestParamDialogs::orvanCommandsAndDrain_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QString>("setLine");
    // Orvan first asks ge without an axis number until it reads 0, then reads as tarvex does;
    // tarvex asks no ge.
    QTest::newRow("orvan") << "orvan" << QStringList{"ge", "ge", " 1 gne", " 1 ngsp", " 1 gnv"}
                           << "200 1 ssd";
    QTest::newRow("tarvex") << "tarvex" << QStringList{" 1 gne", " 1 ngsp", " 1 gnv"}
                            << "200 1 setnstopdecel";
}

void TestParamDialogs::orvanCommandsAndDrain() {
    QFETCH(QString, type);
    QFETCH(QStringList, opening);
    QFETCH(QString, setLine);
    Bench bench(type, {1, 2});
    // The queue gives 1002 and then 0, so an orvan dialog asks ge twice before its axis questions.
    bench.controller.answer("ge", {"1002", "0"});
    Tf_cfg_dynamic_parm dialog;
    QVERIFY(Opened(dialog));
    const QStringList wire = bench.controller.newLines();
    QCOMPARE(wire.mid(0, opening.size()), opening);
    // Orvan reads the stop deceleration with gsd and sets it with ssd where tarvex uses
    // getnstopdecel and setnstopdecel.
    QCOMPARE(wire.contains(type == "orvan" ? " 1 gsd" : " 1 getnstopdecel"), true);
    QCOMPARE(dialog.ed_stpdcl->text(), QString("200"));
    dialog.btn_setClick();
    QVERIFY(listed(dialog).contains(setLine));
}

void TestParamDialogs::selectorFollowsTheScan() {
    {
        // The braces end this bench and dialog before the next bench resets the shared link state.
        Bench bench("tarvex", {1});
        Tf_uservar dialog;
        QVERIFY(Opened(dialog));
        // With a single present axis the selector is disabled, while Set stays usable.
        QVERIFY(!dialog.spe_axis->isEnabled());
        QVERIFY(dialog.btn_set->isEnabled());
    }
    Bench bench("tarvex", {2, 3, 4}, 3);
    Tf_uservar dialog;
    QVERIFY(Opened(dialog));
    QVERIFY(dialog.spe_axis->isEnabled());
    // The selector's range follows the lowest and highest scanned axis, and its value the current
    // one.
    QCOMPARE(dialog.spe_axis->minimum(), 2);
    QCOMPARE(dialog.spe_axis->maximum(), 4);
    QCOMPARE(dialog.spe_axis->value(), 3);
}

void TestParamDialogs::absentCurrentAxisReadsNothing() {
    // The current axis 2 lies inside the range but is absent: Set and fields are disabled, and the
    // selector still allows a change.
    Bench bench("tarvex", {1, 3}, 2);
    Tf_cfg_dynamic_parm dialog;
    QVERIFY(Opened(dialog));
    QVERIFY(!dialog.btn_set->isEnabled());
    QVERIFY(!dialog.ed_vel->isEnabled());
    QVERIFY(dialog.spe_axis->isEnabled());
    // settledLines waits for its own marker, so an empty list proves that nothing at all was sent,
    // not merely that nothing arrived yet.
    QCOMPARE(bench.controller.settledLines(), QStringList());
}

void TestParamDialogs::enterOnSelector_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("axis");
    QTest::newRow("zero") << "0" << 1;
    // With axes 1 and 3 scanned, 4 lies above the highest scanned axis and is refused like 0 and
    // text.
    QTest::newRow("above the scanned range") << "4" << 1;
    QTest::newRow("text") << "x" << 1;
    QTest::newRow("present axis") << "3" << 3;
}

void TestParamDialogs::enterOnSelector() {
    QFETCH(QString, typed);
    QFETCH(int, axis);
    Bench bench("tarvex", {1, 3});
    // The highest selectable axis is 3.
    TestLink().LastAxis = 3;
    Tf_uservar dialog;
    QVERIFY(Opened(dialog));
    bench.controller.newLines();
    // Types straight into the spin box's editor, so Return commits the raw text the way an
    // operator would.
    dialog.spe_axis->findChild<QLineEdit *>()->setText(typed);
    QTest::keyClick(dialog.spe_axis, Qt::Key_Return);
    QCOMPARE(dialog.spe_axis->value(), axis);
    const QStringList wire = bench.controller.newLines();
    // A refused entry leaves axis 1 selected and sends nothing; an accepted one reads the new
    // axis.
    QCOMPARE(wire.isEmpty(), axis == 1);
    if (axis != 1)
        QCOMPARE(wire.value(2), QString("0 3 getuv"));
    QVERIFY(dialog.isVisible()); // Enter never runs Set or closes
}

void TestParamDialogs::setIsLockedWhileItRuns() {
    Bench bench("tarvex", {1, 2});
    Tf_cfg_dynamic_parm dialog;
    QVERIFY(Opened(dialog));
    bool lockedMidway = false;
    // Fires 40 ms in, while btn_setClick below is still exchanging lines with events processed, so
    // it sees the dialog in the middle of a Set.
    QTimer::singleShot(40, &dialog, [&] {
        lockedMidway = dialog.busy() && !dialog.btn_set->isEnabled() &&
                       !dialog.spe_axis->isEnabled() && !dialog.btn_close->isEnabled();
        dialog.btn_setClick();                          // refused, not nested
        QTest::keyClick(dialog.ed_vel, Qt::Key_Escape); // still stops
        dialog.btn_close->click();                      // cannot close midway
    });
    dialog.btn_setClick();
    QVERIFY(lockedMidway);
    const QStringList wire = bench.controller.newLines();
    // The nested click was refused, so the velocity went out only once.
    QCOMPARE(wire.count("10 1 snv"), 1);
    // Escape during the Set sends a line holding only character 3.
    QVERIFY(wire.contains(QString(QChar(3))));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.btn_set->isEnabled());
    QVERIFY(dialog.spe_axis->isEnabled());
    QVERIFY(dialog.btn_close->isEnabled());
    // Escape on an idle dialog keeps it open and sends exactly one more such line.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(bench.controller.newLines(), QStringList{QString(QChar(3))});
}

void TestParamDialogs::powerUpTicksAndValue() {
    Bench bench("tarvex");
    // The first line is a header; a "nil" line gives a disabled box labelled "-". The file yields
    // 9 boxes.
    bench.writeData("powerup.txt",
                    "Power-up\nnil\nHome\n\nMeasure\nnil\nnil\nnil\nnil\nLoop\nMore\n");
    // The value 5 = 1 + 4 ticks boxes 0 and 2.
    bench.controller.answer("getnpowerup", {"5"});
    Tf_powerup dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(dialog.boxes.size(), 9);
    QCOMPARE(dialog.boxes[0]->text(), QString("-"));
    QVERIFY(!dialog.boxes[0]->isEnabled());
    QCOMPARE(dialog.boxes[1]->text(), QString("Home"));
    QVERIFY(dialog.boxes[1]->isEnabled());
    QCOMPARE(ticks(dialog),
             (QList<bool>{true, false, true, false, false, false, false, false, false}));
    QVERIFY(dialog.btn_set->isEnabled());
    for (int box = 0; box < dialog.boxes.size(); ++box)
        dialog.boxes[box]->setChecked(box == 1 || box == 7 || box == 8);
    bench.controller.newLines();
    dialog.btn_setClick();
    QCOMPARE(bench.controller.newLines(), QStringList{"130 1 setnpowerup"});
}

// A read that gives no value leaves no box of the previous axis ticked, and
// Set off: the boxes hold nothing that was read, and nothing may go back.
void TestParamDialogs::powerUpRead_data() {
    // Each row makes the read on axis 2 fail in a different way; the caption names the kind of
    // failure.
    QTest::addColumn<QList<QByteArray>>("reply");
    QTest::addColumn<QByteArray>("gne");
    QTest::addColumn<QString>("caption");
    QTest::newRow("not a number") << QList<QByteArray>{"on"} << QByteArray("0")
                                  << "Options For Power-Up (not a number)";
    // gne 2000 after an unanswered read gives the same caption as a plain missing answer.
    QTest::newRow("unknown command")
        << QList<QByteArray>{} << QByteArray("2000") << "Options For Power-Up (no answer)";
    QTest::newRow("no answer") << QList<QByteArray>{} << QByteArray("0")
                               << "Options For Power-Up (no answer)";
}

void TestParamDialogs::powerUpRead() {
    QFETCH(QList<QByteArray>, reply);
    QFETCH(QByteArray, gne);
    QFETCH(QString, caption);
    Bench bench("tarvex", {1, 2});
    bench.writeData("powerup.txt", EightBits);
    // The value 3 = 1 + 2 ticks the first two boxes on axis 1.
    bench.controller.answer("getnpowerup", {"3"});
    Tf_powerup dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(ticks(dialog).mid(0, 3), (QList<bool>{true, true, false}));
    bench.controller.answer("getnpowerup", reply);
    bench.controller.answer("gne", {gne});
    dialog.spe_axis->setValue(2);
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(!dialog.btn_set->isEnabled());
    // The failed read leaves every box unticked rather than keeping axis 1's boxes.
    QCOMPARE(ticks(dialog), QList<bool>(PowerUpBits, false));
    QCOMPARE(dialog.ch_pwup->title(), caption);

    // Back on axis 1, the value 4 ticks only the third box, and Set and the plain caption return.
    bench.controller.answer("getnpowerup", {"4"});
    dialog.spe_axis->setValue(1);
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(dialog.btn_set->isEnabled());
    QCOMPARE(dialog.ch_pwup->title(), QString("Options For Power-Up"));
    QCOMPARE(ticks(dialog).mid(0, 3), (QList<bool>{false, false, true}));
}

void TestParamDialogs::powerUpWithoutFile() {
    Bench bench("tarvex", {1, 2});
    bench.controller.answer("getnpowerup", {"5"});
    Tf_powerup dialog;
    QVERIFY(Opened(dialog));
    // Without powerup.txt there is one disabled box naming the path that was looked for.
    QCOMPARE(dialog.boxes.size(), 1);
    QVERIFY(dialog.boxes[0]->text().contains("controller/tarvex/powerup.txt"));
    QVERIFY(!dialog.boxes[0]->isEnabled());
    QVERIFY(!dialog.btn_set->isEnabled());
    QVERIFY(dialog.spe_axis->isEnabled());
    dialog.spe_axis->setValue(2);
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(!dialog.btn_set->isEnabled());
    // Neither opening nor switching the axis sends anything when the file is missing.
    QCOMPARE(bench.controller.settledLines(), QStringList());
}

void TestParamDialogs::userVariablesReadAndSet() {
    Bench bench("tarvex", {1, 2}, 2);
    // The first reply " 0 " shows as "0", so the read value is trimmed. After the ten opening
    // reads the queue is left at "12", which every later read returns.
    bench.controller.answer("getuv", {" 0 ", "1", "2", "3", "4", "5", "6", "7", "8", "9", "12"});
    // After the opening check, the Set's own check and variables 0 to 3, "ngsp"
    // reports a parameter left on the stack by variable 4.
    bench.controller.answer("ngsp", {"0", "0", "0", "0", "0", "0", "2", "0"});
    Tf_uservar dialog;
    QVERIFY(Opened(dialog));
    // The opening read is one error check followed by variables 0 to 9 of axis 2.
    QStringList opening{" 2 gne", " 2 ngsp"};
    for (int n = 0; n <= 9; ++n)
        opening << QString("%1 2 getuv").arg(n);
    QCOMPARE(bench.controller.newLines(), opening);
    QCOMPARE(dialog.ed_var[0]->text(), QString("0"));
    QCOMPARE(dialog.ed_var[9]->text(), QString("9"));

    dialog.ed_var[3]->setText("12");
    dialog.ed_var[5]->setText("1,5");
    dialog.ed_var[6]->clear();
    dialog.btn_setClick();
    const QStringList lines = listed(dialog);
    // One set line per variable, the cleared field included.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[3], QString("12 3 2 setuv"));
    // The list shows the text as typed, "1,5"; the wire below carries "1.5".
    QCOMPARE(lines[5], QString("1,5 5 2 setuv"));
    // A cleared field still goes out, with an empty value in front.
    QCOMPARE(lines[6], QString(" 6 2 setuv"));
    const QStringList wire = bench.controller.newLines();
    QVERIFY(wire.contains("12 3 2 setuv"));
    QVERIFY(wire.contains("1.5 5 2 setuv"));
    QVERIFY(wire.contains(" 6 2 setuv"));
    const qsizetype setFour = wire.indexOf("4 4 2 setuv");
    // After variable 4 is set, its error check finds the stack count 2, so nclear comes before the
    // read-back.
    QCOMPARE(wire.mid(setFour, 5),
             (QStringList{"4 4 2 setuv", " 2 gne", " 2 ngsp", " 2 nclear", "4 2 getuv"}));
    QCOMPARE(wire.count(" 2 nclear"), 1);
    QVERIFY(PaintedRed(dialog.ed_var[4]));
    QVERIFY(!PaintedRed(dialog.ed_var[3]));
    // Variable 3 reads back "12", which is both the typed value and the repeating last reply.
    QCOMPARE(dialog.ed_var[3]->text(), QString("12")); // the read-back
}

void TestParamDialogs::userVariablesAbsentAxis() {
    // Axis 5 lies between the present axes 1 and 6 but is not present itself.
    Bench bench("tarvex", {1, 6});
    bench.controller.answer("getuv", {"7"});
    TestLink().LastAxis = 6;
    Tf_uservar dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(dialog.ed_var[2]->text(), QString("7"));
    bench.controller.newLines();
    dialog.spe_axis->setValue(5);
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(!dialog.btn_set->isEnabled());
    for (const QLineEdit *field : dialog.ed_var) {
        QVERIFY(!field->isEnabled());
        // Switching to an absent axis empties every field instead of keeping axis 1's values.
        QVERIFY(field->text().isEmpty());
    }
    QCOMPARE(bench.controller.newLines(), QStringList());
}

void TestParamDialogs::closedLoopSet_data() {
    QTest::addColumn<int>("loop");
    QTest::newRow("on") << 1;
    QTest::newRow("off") << 0;
}

void TestParamDialogs::closedLoopSet() {
    QFETCH(int, loop);
    // Axis 3 has the closed-loop option and is current.
    Bench bench("tarvex-nt", {1, 3}, 3);
    TestLink().ClosedLoop[3] = true;
    // "x" is no number, so the loop group is left without a choice.
    bench.controller.answer("getcloop", {"x"});
    Tf_cfgcl dialog;
    QVERIFY(Opened(dialog));
    // Not a number is no loop state: none is chosen, so nothing would switch the loop.
    QCOMPARE(dialog.rg_cloop->itemIndex(), NoChoice);
    QCOMPARE(dialog.lb_uws->text(), QString("mm"));
    // The getsp reads carry an index in front, 2 and 7, before the axis number.
    QStringList opening{" 3 gne",      " 3 ngsp",        " 3 getclperiod",
                        " 3 getcloop", " 3 getselpos",   "2 3 getsp",
                        "7 3 getsp",   " 3 getclwindow", " 3 getclwintime"};
    QCOMPARE(bench.controller.newLines(), opening);

    dialog.rg_cloop->setItemIndex(loop);
    dialog.ed_cli->setText("0,5");
    dialog.btn_setClick();
    QStringList wire = bench.controller.newLines();
    // Error checks may come between any two set lines, so they are removed before comparing order.
    wire.removeAll(" 3 gne");
    wire.removeAll(" 3 ngsp");
    QStringList expected;
    // Switching the loop on first sends "0 3 setaxis", which the dialog also reports as "Axis
    // off"; each set line is followed by its read-back.
    if (loop == 1)
        expected << "0 3 setaxis";
    expected << QString("%1 3 setcloop").arg(loop) << " 3 getcloop"
             << "0 3 setselpos"
             << " 3 getselpos"
             << "0.02 3 setclperiod"
             << " 3 getclperiod"
             << "0.5 2 3 setsp"
             << "2 3 getsp";
    QCOMPARE(wire.mid(0, expected.size()), expected);
    QCOMPARE(listed(dialog).first(), expected.first());
    // One message when the loop is switched on, none when it is switched off.
    QCOMPARE(bench.said.messages.size(), loop);
    if (loop == 1)
        QCOMPARE(bench.said.messages.first().text, QString("Axis off"));
}

void TestParamDialogs::closedLoopNeedsTheOption() {
    // Only axis 2 has the option, while axis 1 is current.
    Bench bench("tarvex-nt", {1, 2});
    TestLink().ClosedLoop[2] = true;
    Tf_cfgcl dialog;
    QVERIFY(Opened(dialog));
    for (QWidget *control : std::initializer_list<QWidget *>{
             dialog.btn_set, dialog.rg_cloop, dialog.rg_selpos, dialog.ed_period, dialog.ed_cli,
             dialog.ed_clla, dialog.ed_winsz, dialog.ed_wintm})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(dialog.spe_axis->isEnabled());
    QVERIFY(dialog.btn_close->isEnabled());
    // An axis without the option reads nothing at all.
    QCOMPARE(bench.controller.newLines(), QStringList());
    dialog.spe_axis->setValue(2);
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(dialog.btn_set->isEnabled());
    QVERIFY(dialog.ed_cli->isEnabled());
}

void TestParamDialogs::stagePitchFormat_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    // Tarvex formats the pitch with four decimals.
    QTest::newRow("tarvex") << "tarvex"
                            << "1"
                            << "1.0000 1 setpitch";
    // Dravik formats it with six.
    QTest::newRow("dravik") << "dravik"
                            << "1"
                            << "1.000000 1 setpitch";
    QTest::newRow("comma") << "tarvex-nt"
                           << "0,5"
                           << "0.5000 1 setpitch";
    // Text that is no number goes out as zero.
    QTest::newRow("not a number") << "tarvex"
                                  << "pitch"
                                  << "0.0000 1 setpitch";
}

void TestParamDialogs::stagePitchFormat() {
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    Bench bench(type);
    bench.controller.answer("getpitch", {"2"});
    Tf_stages dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(dialog.ed_pitch->text(), QString("2"));
    dialog.ed_pitch->setText(typed);
    dialog.btn_setClick();
    QVERIFY2(listed(dialog).contains(sent), qPrintable(listed(dialog).join('|')));
}

void TestParamDialogs::stageSwitchesAndLimits_data() {
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<QByteArray>("limits");
    QTest::addColumn<int>("e1");
    QTest::addColumn<int>("e2");
    QTest::newRow("both switches, both limits")
        << QByteArray("0 1") << QByteArray("-5 5") << 0 << 1;
    QTest::newRow("one character, no limits") << QByteArray("2") << QByteArray() << 2 << NoChoice;
}

void TestParamDialogs::stageSwitchesAndLimits() {
    QFETCH(QByteArray, switches);
    QFETCH(QByteArray, limits);
    QFETCH(int, e1);
    QFETCH(int, e2);
    Bench bench("tarvex", {1, 2}, 2);
    Units.UnitName[2] = "\u00B0";
    // Three type names; the reply "2" picks the third, "Stepper with brake".
    bench.writeData("setaxis.txt", "Off\nStepper\nStepper with brake\n");
    bench.controller.answer("getaxis", {"2"});
    bench.controller.answer("getsw", {switches});
    // An empty limits row leaves getinilimit unanswered, which disables both limit fields.
    bench.controller.answer("getinilimit", limits.isEmpty() ? QList<QByteArray>() : QList{limits});
    bench.controller.answer("getpitch", {});
    bench.controller.answer("getncalswdist", {});
    bench.controller.answer("getmotiondir", {});
    Tf_stages dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(dialog.cbx_axis->count(), 3);
    QCOMPARE(dialog.cbx_axis->currentText(), QString("Stepper with brake"));
    QCOMPARE(dialog.lb_unit1->text(), QString("\u00B0"));
    QCOMPARE(dialog.cbx_e1->currentIndex(), e1);
    QCOMPARE(dialog.cbx_e2->currentIndex(), e2);
    QCOMPARE(dialog.ed_llmt->isEnabled(), !limits.isEmpty());
    QCOMPARE(dialog.ed_ulmt->isEnabled(), !limits.isEmpty());
    QVERIFY(!dialog.ed_cald->isEnabled()); // no answer to "getncalswdist"
    QVERIFY(!dialog.rg_mdir->isEnabled());
    if (!limits.isEmpty())
        QCOMPARE(dialog.ed_ulmt->text(), QString("5"));

    QCOMPARE(dialog.ed_pitch->placeholderText(), QString("(no answer)"));

    dialog.ed_llmt->setText("-2,5");
    dialog.btn_setClick();
    // No pitch was read and none typed: no pitch goes out. A switch the reply did
    // not name is not sent either.
    QStringList expected{"2 2 setaxis", QString("%1 0 2 setsw").arg(e1)};
    // A reply of one character names only e1, so no e2 line is sent.
    if (e2 != NoChoice)
        expected << QString("%1 1 2 setsw").arg(e2);
    // The typed "-2,5" and the read 5 both go out with four decimals.
    if (!limits.isEmpty())
        expected << "-2.5000 5.0000 2 setinilimit";
    QCOMPARE(listed(dialog), expected);
}

void TestParamDialogs::stageWithoutTypeNames() {
    // No setaxis.txt is written, so the type list stays empty and nothing is selected.
    Bench bench("tarvex");
    Tf_stages dialog;
    QVERIFY(Opened(dialog));
    QCOMPARE(dialog.cbx_axis->count(), 0);
    QCOMPARE(dialog.cbx_axis->currentIndex(), -1);
    QCOMPARE(dialog.ed_pitch->text(), QString("1"));
    dialog.btn_setClick();
    // The type the controller reported has no name here; it is not sent back as -1.
    QVERIFY(!listed(dialog).join('|').contains("setaxis"));
    // getpitch answered "1" at opening, so the pitch line comes first.
    QCOMPARE(listed(dialog).first(), QString("1.0000 1 setpitch"));
}

// The pitch goes out, is read back, and only then is the axis asked for an
// error; the calibration switch distance keeps its check before the read-back.
void TestParamDialogs::stagePitchReadBackBeforeErrorCheck() {
    // The preloaded answers give pitch 1 and switch distance 0.5, which Set sends back unchanged.
    Bench bench("tarvex");
    Tf_stages dialog;
    QVERIFY(Opened(dialog));
    bench.controller.newLines();
    dialog.btn_setClick();
    const QStringList wire = bench.controller.newLines();
    const qsizetype pitch = wire.indexOf("1.0000 1 setpitch");
    QVERIFY2(pitch >= 0, qPrintable(wire.join('|')));
    // The pitch's read-back comes directly after its set line, before the error check.
    QCOMPARE(wire.mid(pitch, 4),
             (QStringList{"1.0000 1 setpitch", " 1 getpitch", " 1 gne", " 1 ngsp"}));
    const qsizetype distance = wire.indexOf("0.5 1 setncalswdist");
    QVERIFY2(distance >= 0, qPrintable(wire.join('|')));
    // The switch distance is checked for errors first and read back after that.
    QCOMPARE(wire.mid(distance, 4),
             (QStringList{"0.5 1 setncalswdist", " 1 gne", " 1 ngsp", " 1 getncalswdist"}));
}

TARVEX_TEST_MAIN(TestParamDialogs)
#include "tst_paramdialogs.moc"
