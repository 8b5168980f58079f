// Command errors and their recovery, flash persistence across a restart, and
// the reply faults, on the in-process bus.

#include "simharness.h"
#include "testprogram.h"

#include <QTemporaryDir>
#include <QTest>

// Each slot builds its own in-process bus on a virtual clock, so no simulator state passes from
// one test to the next, and waits cost no real time.
class TestSimErrors : public QObject {
    Q_OBJECT
private slots:
    void errorsHoldUntilCleared_data();
    void errorsHoldUntilCleared();
    void leftoverParametersStayOnStack();
    void orvanDeviceErrors();
    void machineErrorSwitchesAxisOff();
    void savedParametersSurviveRestart();
    void resetRestoresFlash();
    void replyFaults_data();
    void replyFaults();
    void delayedRepliesKeepOrder();
    void dropAfterLines();
    void linesWithoutAxisGoToFrontAxis();
};

// Each row names the controller type, a line that fails, and the code that gne must then read.
void TestSimErrors::errorsHoldUntilCleared_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("code");
    QTest::newRow("unknown word") << QByteArray("tarvex") << QByteArray(" 1 frobnicate")
                                  << QStringLiteral("2000");
    QTest::newRow("word of another type")
        << QByteArray("tarvex") << QByteArray(" 1 getcloop") << QStringLiteral("2000");
    QTest::newRow("missing parameter")
        << QByteArray("tarvex") << QByteArray(" 1 nm") << QStringLiteral("1001");
    QTest::newRow("text parameter")
        << QByteArray("dravik") << QByteArray("fast 1 snv") << QStringLiteral("1001");
    QTest::newRow("out of range") << QByteArray("kalvion") << QByteArray("300 1 setnpowerup")
                                  << QStringLiteral("1002");
    QTest::newRow("empty user variable")
        << QByteArray("tarvex-nt") << QByteArray(" 3 1 setuv") << QStringLiteral("1001");
    QTest::newRow("loop without option")
        << QByteArray("tarvex-nt") << QByteArray("1 1 setcloop") << QStringLiteral("1002");
}

// A failing line answers nothing; its code then stays readable through gne, and ngsp stays
// nonzero, across later good commands until nclear sets both back to 0. Reading gnv before and
// after shows that the failing line changed nothing.
void TestSimErrors::errorsHoldUntilCleared() {
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, line);
    QFETCH(QString, code);
    InProcessBus sim("1 " + type);
    const QString before = sim.ask(" 1 gnv");
    QVERIFY(sim.send(line).isEmpty()); // a failing command never answers
    QCOMPARE(sim.ask(" 1 gne"), code);
    QVERIFY(sim.ask(" 1 ngsp") != QLatin1String("0"));
    QCOMPARE(sim.ask(" 1 gnv"), before); // nothing was changed
    QCOMPARE(sim.ask(" 1 gne"), code);   // still there after good commands
    sim.send(" 1 nclear");
    QCOMPARE(sim.ask(" 1 gne"), QStringLiteral("0"));
    QCOMPARE(sim.ask(" 1 ngsp"), QStringLiteral("0"));
}

// "5 1 -7 nr": the move takes the 1 next to it; the 5 stays behind.
void TestSimErrors::leftoverParametersStayOnStack() {
    InProcessBus sim("1-3 tarvex");
    // All three axes are expected at 1.0 afterwards, and ngsp reads 1 on each: the leftover 5 is
    // one entry still on every axis's stack, and it raises no error.
    sim.send("5 1 -7 nr");
    sim.wait(2000);
    for (int axis = 1; axis <= 3; ++axis) {
        const QByteArray n = " " + QByteArray::number(axis);
        QCOMPARE(sim.position(axis), 1.0);
        QCOMPARE(sim.ask(n + " gne"), QStringLiteral("0"));
        QCOMPARE(sim.ask(n + " ngsp"), QStringLiteral("1"));
    }
}

void TestSimErrors::orvanDeviceErrors() {
    InProcessBus sim("1 orvan");
    // Axis numbers 1 and 2 reach the same two-axis device, so they identify alike.
    QCOMPARE(sim.ask("2 nidentify"), sim.ask("1 nidentify"));
    QCOMPARE(sim.ask("ge"), QStringLiteral("0"));
    sim.send(" 2 nsave"); // the two-axis controller saves with "save"
    // The device's error is read with "ge", which takes no axis number.
    QCOMPARE(sim.ask("ge"), QStringLiteral("2000"));
    QCOMPARE(sim.ask("gsp"), QStringLiteral("1"));
    QCOMPARE(sim.ask("2000 merrordecode"), QStringLiteral("\"Unknown command\""));
    sim.send("clear");
    QCOMPARE(sim.ask("ge"), QStringLiteral("0"));
    // "clear" also leaves the per-axis error at 0.
    QCOMPARE(sim.ask(" 2 gne"), QStringLiteral("0"));
    QCOMPARE(sim.ask("0 merrordecode"), QStringLiteral("\"No error\""));
}

void TestSimErrors::machineErrorSwitchesAxisOff() {
    // Both axes start with machine error 13 set, which shows as the value 4 in the status word.
    InProcessBus sim("1 tarvex-nt error=13; 2 orvan error=13");
    QCOMPARE(sim.status(1) & 4, 4);
    QCOMPARE(sim.ask(" 1 gme"), QStringLiteral("13"));
    QCOMPARE(sim.ask(" 1 getaxis"), QStringLiteral("0"));
    // Switching the axis on again clears its machine error; on the orvan axis, "init" does that
    // instead, leaving the status at exactly 32.
    sim.send("1 1 setaxis");
    QCOMPARE(sim.ask(" 1 gme"), QStringLiteral("0"));
    QCOMPARE(sim.ask(" 1 getaxis"), QStringLiteral("1"));
    QCOMPARE(sim.status(2) & 4, 4);
    sim.send(" 2 init");
    QCOMPARE(sim.status(2), 32);
}

void TestSimErrors::savedParametersSurviveRestart() {
    QTemporaryDir dir;
    // The state file lives in a temporary directory that is removed when the test ends.
    const std::string state = dir.filePath(QStringLiteral("flash.txt")).toStdString();
    {
        // The inner scope ends this bus before the second one reads the same file.
        InProcessBus sim("1-2 tarvex", state);
        sim.send("4.5 1 snv");
        sim.send("7 1 setnpowerup");
        sim.send(" 1 nsave");
        sim.send("3 2 snv"); // set, never saved
        sim.send("0.25 2 3 1 setuv");
    }
    InProcessBus restarted("1-2 tarvex", state);
    // Only what nsave stored returns: axis 1 gets its 4.5 and its power-up 7, while axis 2's
    // unsaved 3 is back at the default 10.
    QCOMPARE(restarted.ask(" 1 gnv"), QStringLiteral("4.500000"));
    QCOMPARE(restarted.ask(" 1 getnpowerup"), QStringLiteral("7"));
    QCOMPARE(restarted.ask(" 2 gnv"), QStringLiteral("10.000000"));
    InProcessBus withoutState("1-2 tarvex");
    QCOMPARE(withoutState.ask(" 1 gnv"), QStringLiteral("10.000000"));
}

void TestSimErrors::resetRestoresFlash() {
    // The value 6 is saved and then changed to 2, the axis moves 12, and an unknown word raises an
    // error; nreset must undo all three.
    InProcessBus sim("1 kalvion");
    sim.send("6 1 snv");
    sim.send(" 1 nsave");
    sim.send("2 1 snv");
    sim.send("12 1 nm");
    sim.wait(2000);
    sim.send(" 1 frob");
    sim.send(" 1 nreset");
    QCOMPARE(sim.ask(" 1 gnv"), QStringLiteral("6.000000"));
    QCOMPARE(sim.position(1), 0.0); // the counter restarts where the axis stands
    QCOMPARE(sim.ask(" 1 gne"), QStringLiteral("0"));
    sim.send(" 1 getnfpara");
    // After getnfpara, gnv reads 10, the value a bus without saved state reports, and nrestore
    // brings back the saved 6.
    QCOMPARE(sim.ask(" 1 gnv"), QStringLiteral("10.000000"));
    sim.send(" 1 nrestore");
    QCOMPARE(sim.ask(" 1 gnv"), QStringLiteral("6.000000"));
}

void TestSimErrors::replyFaults_data() {
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("expected"); // bytes on the line for " 1 gnv"
    // The bytes each fault puts on the line for " 1 gnv", read raw so that a missing terminator
    // shows.
    QTest::newRow("healthy") << QByteArray("") << QByteArray("10.000000\r\n");
    QTest::newRow("silent") << QByteArray("silent") << QByteArray("");
    QTest::newRow("no CR LF") << QByteArray("nocrlf") << QByteArray("10.000000");
    QTest::newRow("extra lines") << QByteArray("extra=2")
                                 << QByteArray("10.000000\r\n10.000000\r\n10.000000\r\n");
}

void TestSimErrors::replyFaults() {
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, expected);
    // Only axis 1 carries the fault; axis 2 on the same bus stays healthy.
    InProcessBus sim("1 tarvex " + fault + "; 2 tarvex");
    // Feeding the link directly keeps the raw bytes, which send and ask would split into lines and
    // lose the missing CR LF.
    QCOMPARE(QByteArray::fromStdString(sim.link.feed(" 1 gnv\r\n")), expected);
    QCOMPARE(sim.ask(" 2 gnv"), QStringLiteral("10.000000")); // the other axis is unaffected
    sim.send("3 1 snv");                                      // a faulty axis still obeys
    // The replace changes expected itself; for the silent row it stays empty.
    QCOMPARE(QByteArray::fromStdString(sim.link.feed(" 1 gnv\r\n")),
             expected.replace("10.000000", "3.000000"));
}

void TestSimErrors::delayedRepliesKeepOrder() {
    // Axis 1 answers 300 ms late, and axis 3 answers something other than its identity.
    InProcessBus sim("1 tarvex delay=300; 2 tarvex; 3 tarvex garbage");
    QVERIFY(sim.send("1 nidentify").isEmpty());
    QVERIFY(sim.send("2 nidentify").isEmpty()); // held behind the late one
    sim.wait(299);
    QVERIFY(sim.link.takeOutput().empty());
    // The virtual clock stands at 299 ms, and the held reply is due at 300 ms, counted in
    // microseconds.
    QCOMPARE(sim.link.nextDueUs().value_or(0), std::int64_t(300000));
    // One more millisecond reaches the due time, and both replies come out in the order they were
    // asked.
    sim.wait(1);
    const QStringList lines = InProcessBus::split(sim.link.takeOutput());
    QCOMPARE(lines, (QStringList{"Tarvex 1.62", "Tarvex 1.62"}));
    const QString junk = sim.ask("3 nidentify");
    QVERIFY(!junk.isEmpty() && !junk.contains(QLatin1String("Tarvex")));
}

void TestSimErrors::dropAfterLines() {
    // The bus asks for the connection to be dropped after three counted lines.
    InProcessBus sim("1 tarvex; bus drop-after=3");
    sim.send("1 nidentify");
    sim.send(""); // empty lines do not count
    sim.send(" 1 np");
    // Two counted lines have gone by, so no drop has been asked for yet; the third asks for it
    // after its reply.
    QVERIFY(!sim.link.dropRequested());
    QCOMPARE(sim.send(" 1 nst"), QStringList{"32"}); // the last line is still answered
    QVERIFY(sim.link.dropRequested());
    QVERIFY(sim.send(" 1 nst").isEmpty());
}

// How the connect flow reads serial numbers, and the orvan's axis-less words.
void TestSimErrors::linesWithoutAxisGoToFrontAxis() {
    // Axis 2 has the serial SN-77, and axis 5 has no serial set.
    InProcessBus sim("2 dravik serial=SN-77; 5 dravik");
    // A line without an axis number goes to axis 2, the first axis on the line.
    QCOMPARE(sim.send("getserialno"), QStringList{"SN-77"});
    QCOMPARE(sim.ask(" 5 getserialno"), QStringLiteral("1805"));
    QCOMPARE(sim.ask(" 1 getserialno"), QStringLiteral("<none>")); // absent axis: silence
}

TARVEX_TEST_GUILESS_MAIN(TestSimErrors)
#include "tst_simerrors.moc"
