/*
 * Runs command lists through the tool as a separate process against a simulated bus. Each list is
 * written to a file, and the test checks the exit code, standard output and error, the JSON report
 * and the --debug traffic log. The sim and runner members are built in declaration order, so
 * runner takes the port of the running sim, and ctl puts the link arguments and DemoBus in front
 * of every call. All slots share that one sim, so lists that move axis 1 end with "0 1 nm" to put
 * it back for the slots that follow.
 */
#include "ctlprocess.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <csignal>

// Command lists run by tarvexctl as the list window runs them, with the
// operator's part taken by standard input and Ctrl+C.
class TestCtlRun : public QObject {
    Q_OBJECT

private slots:
    void listPrintsItsReadOuts();
    void unansweredQueriesAreListed();
    void listsAreCheckedBeforeAndAfterEachLine_data();
    void listsAreCheckedBeforeAndAfterEachLine();
    void operatorAnswersOnStandardInput_data();
    void operatorAnswersOnStandardInput();
    void ctrlCSendsTheStopCharacter();

private:
    // Declared before runner, because members are initialised in declaration order and runner
    // reads this port.
    SimProcess sim;
    CtlRunner runner{sim.port()};
    // input is handed to the process as its standard input. This is where the operator's Enter
    // comes from, or nothing at all when input is empty.
    CtlResult ctl(const QStringList &arguments, const QByteArray &input = {}) const {
        return runner.run(runner.linkArguments() + DemoBus + arguments, input);
    }
    // Writes the lines joined by newlines, with a final newline, into a file under the runner's
    // directory and returns its path.
    QString list(const QString &name, const QStringList &lines) const {
        const QString path = runner.path(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write((lines.join('\n') + '\n').toUtf8());
        return path;
    }
};

void TestCtlRun::listPrintsItsReadOuts() {
    // Only the first slot checks that the sim started, and later slots reuse the same process.
    QVERIFY(sim.started());
    const QString path =
        list("moves.sc2", {"# cycles 2", "1 1 nm", "readpos 1", "1 NP", "0 1 nm", "delay_ms 20"});
    const CtlResult text = ctl({"run", path});
    QCOMPARE(text.exitCode, 0);
    // Each query line is printed, then its answer indented by two spaces. The readings are 1 mm
    // and 1.0, taken after "1 1 nm" moved axis 1 there.
    QCOMPARE(text.out.count("readpos 1\n  +0001.000000mm\n1 np\n  1.000000\n"), 2);

    const CtlResult json = ctl({"--json", "run", path, "--loops", "1"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject doc = json.json();
    QCOMPARE(doc["loops"].toInt(), 1);
    QCOMPARE(doc["passes"].toInt(), 1);
    QCOMPARE(doc["completed"].toBool(), true);
    // The history starts with the first command, so the "# cycles 2" line is not in it.
    QCOMPARE(doc["history"].toArray().first().toString(), QString("1 1 nm"));
    QCOMPARE(doc["failed"].toArray().size(), 0);
}

// Axis 9 is not on the bus: its question goes unanswered, the list goes on.
void TestCtlRun::unansweredQueriesAreListed() {
    const QString path = list("absent.sc2", {"9 np", "readpos 9", "1 np"});
    const CtlResult run = ctl({"--json", "run", path});
    // An unanswered line turns the exit code to 1, but the list is not stopped.
    QCOMPARE(run.exitCode, 1);
    const QJsonArray failed = run.json()["failed"].toArray();
    QCOMPARE(failed.size(), 1);
    // Line numbers count from 1 within the list file.
    QCOMPARE(failed[0]["line"].toInt(), 1);
    QCOMPARE(failed[0]["why"].toString(), QString("no answer"));
    QVERIFY2(run.err.contains(path + ":1: '9 np': no answer"), qPrintable(run.err));
    // The last history entry is the indented answer to "1 np", which shows the list ran to its end
    // despite the missing axis.
    QCOMPARE(run.json()["history"].toArray().last().toString(), QString("  0.000000"));
}

void TestCtlRun::listsAreCheckedBeforeAndAfterEachLine_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QList<int>>("failedLines");
    QTest::addColumn<QList<int>>("errors");
    // "hello world" and "10 1 nmm" are not understood by the check; "1 np" is.
    const QStringList unknown{"hello world", "10 1 nmm", "1 np"};
    QTest::newRow("unknown lines: nothing sent")
        << unknown << false << 2 << QList<int>{1, 2} << QList<int>{};
    QTest::newRow("unknown lines sent directly")
        << unknown << true << 1 << QList<int>{2} << QList<int>{2000};
    QTest::newRow("a value out of range")
        << QStringList{"# set", "99999 1 sna", "1 np", "12 1 sna", "10 1 sna"} << false << 1
        << QList<int>{2} << QList<int>{1002};
}

// A list either runs as written or not at all, and a line the controllers
// refused is listed with its error while the list goes on.
void TestCtlRun::listsAreCheckedBeforeAndAfterEachLine() {
    QFETCH(QStringList, lines);
    QFETCH(bool, direct);
    QFETCH(int, exitCode);
    QFETCH(QList<int>, failedLines);
    QFETCH(QList<int>, errors);
    const QString path = list("checked.sc2", lines);
    const QString log = runner.path("checked.txt");
    QStringList arguments{"--json", "--debug", log, "run", path};
    if (direct)
        arguments << "--direct";
    const CtlResult run = ctl(arguments);
    QCOMPARE(run.exitCode, exitCode);
    const QJsonObject doc = run.json();
    QFile traffic(log);
    QVERIFY(traffic.open(QIODevice::ReadOnly));
    // Exit code 2 is the refusal before sending. The report then carries "refused" instead of
    // "failed", each entry with its line number in the file.
    if (exitCode == 2) {
        const QJsonArray refused = doc["refused"].toArray();
        QCOMPARE(refused.size(), failedLines.size());
        for (qsizetype i = 0; i < refused.size(); ++i) {
            QCOMPARE(refused[i]["line"].toInt(), failedLines[i]);
            QVERIFY2(run.err.contains(QString("%1:%2: '%3'")
                                          .arg(path)
                                          .arg(failedLines[i])
                                          .arg(lines[failedLines[i] - 1])),
                     qPrintable(run.err));
        }
        QVERIFY2(run.err.contains("lines 1, 2 not understood; nothing was sent"),
                 qPrintable(run.err));
        const QByteArray sent = traffic.readAll();
        // The traffic log must show neither the bad line nor any " np", so nothing from the list
        // reached the bus.
        QVERIFY2(!sent.contains("nmm") && !sent.contains(" np"), sent.constData());
        return;
    }
    const QJsonArray failed = doc["failed"].toArray();
    QCOMPARE(failed.size(), failedLines.size());
    for (qsizetype i = 0; i < failed.size(); ++i) {
        QCOMPARE(failed[i]["line"].toInt(), failedLines[i]);
        // Each failed entry lists the controller's errors, and only the first error code is
        // compared.
        QCOMPARE(failed[i]["errors"].toArray().first()["error"].toInt(), errors[i]);
        QVERIFY2(run.err.contains(QString("%1:%2: '%3': axis 1 reports error %4")
                                      .arg(path)
                                      .arg(failedLines[i])
                                      .arg(lines[failedLines[i] - 1])
                                      .arg(errors[i])),
                 qPrintable(run.err));
    }
    QVERIFY2(doc["history"].toArray().contains(QJsonValue("1 np")), "the list went on");
}

void TestCtlRun::operatorAnswersOnStandardInput_data() {
    QTest::addColumn<QString>("waits");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    // With no input, standard input ends at once. That counts as no operator, so the list stops
    // with exit 1 before "2 np" is ever printed.
    QTest::newRow("pause, Enter") << "pause" << QByteArray("\n") << 0;
    QTest::newRow("pause, no operator") << "pause" << QByteArray() << 1;
    // A random move waits for the operator in the same way as pause.
    QTest::newRow("random move, Enter") << "1 nrandmove" << QByteArray("\n") << 0;
    QTest::newRow("random move, no operator") << "1 nrandmove" << QByteArray() << 1;
}

void TestCtlRun::operatorAnswersOnStandardInput() {
    QFETCH(QString, waits);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    const QString path = list("operator.sc2", {waits, "2 np", "0 1 nm"});
    const CtlResult run = ctl({"run", path}, input);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out.contains("2 np\n"), exitCode == 0);
    if (exitCode != 0)
        QVERIFY2(run.err.contains("line 1: no operator input; the list is stopped"),
                 qPrintable(run.err));
}

void TestCtlRun::ctrlCSendsTheStopCharacter() {
    const QString path = list("long.sc2", {"20 1 nm", "delay_ms 99999"});
    const QString log = runner.path("interrupted.txt");
    QProcess process;
    runner.start(process,
                 runner.linkArguments() + DemoBus + QStringList{"--debug", log, "run", path});
    // CtlBoundMs caps the wait for the move line to appear on standard output, and each
    // waitForReadyRead lasts at most 100 ms.
    QDeadlineTimer bound(CtlBoundMs);
    while (!process.readAllStandardOutput().contains("20 1 nm") && !bound.hasExpired())
        process.waitForReadyRead(100);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(CtlBoundMs));
    // 130 is 128 plus SIGINT's number 2, the exit status the shell convention gives a process
    // ended by that signal.
    QCOMPARE(process.exitCode(), 130);
    QVERIFY2(process.readAllStandardError().contains("interrupted"), "the operator is told");
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // \x03 is the ASCII Ctrl+C character. The log must show it sent as a line of its own.
    QVERIFY2(file.readAll().contains("\x03\n"), "the stop character went out");
    // A fresh send reads the position of axis 1. A value below 20 means the move was cut short.
    const double position = ctl({"send", "1 np"}).out.trimmed().toDouble();
    QVERIFY2(position < 20, "the move was stopped short of its target");
    // Axis 1 goes back to 0 so later slots start from there.
    QCOMPARE(ctl({"send", "0 1 nm"}).exitCode, 0);
}

TARVEX_TEST_GUILESS_MAIN(TestCtlRun)
#include "tst_ctlrun.moc"
