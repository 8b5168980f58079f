// The smcsim executable end to end: its announcement lines, clients in turn,
// a dropped connection, the flash file across a restart, the pty, and the
// interleaving check.

#include "simharness.h"
#include "testprogram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A serial client on the pty slave: open, one exchange, close.
QByteArray exchangeOverPty(const QString &path, const QByteArray &line) {
    // Returns a marker string instead of failing, so a QCOMPARE on the result shows which step
    // went wrong; O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return "<open failed>";
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode turns off echo and line translation, so the reply can be compared byte for byte,
    // "\r\n" included.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    // Drops anything a previous open left in the pty, so the bytes read below belong to this line.
    tcflush(fd, TCIOFLUSH);
    const QByteArray out = line + "\r\n";
    // A short write counts as failure too.
    if (::write(fd, out.constData(), size_t(out.size())) != out.size()) {
        ::close(fd);
        return "<write failed>";
    }
    QByteArray reply;
    pollfd p{fd, POLLIN, 0};
    // Reading stops at the first reply ending in "\r\n", or when a poll sees nothing for 2000 ms;
    // each poll waits afresh, so a silent simulator gives back a partial or empty reply instead of
    // hanging.
    while (!reply.endsWith("\r\n") && ::poll(&p, 1, 2000) > 0) {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        reply.append(buf, n);
    }
    ::close(fd);
    return reply;
}

} // namespace

class TestSimServer : public QObject {
    Q_OBJECT
private slots:
    void announcesAndServesClientsInTurn();
    void dropsConnectionAfterLines();
    void flashSurvivesProcessRestart();
    void ptyServesSuccessiveOpens();
    void busFileWithCommandLineOverride();
    void rejectsBadBusDescription();
    void interleavingCheck_data();
    void interleavingCheck();
    void interleavingReportedOnStderr();
};

// With no arguments the simulator runs its default bus; exactly one announcement line and a
// nonzero port are expected before any client connects.
void TestSimServer::announcesAndServesClientsInTurn() {
    SimProcess sim({});
    QCOMPARE(sim.announced().size(), 1);
    QVERIFY(sim.port() != 0);
    {
        LineClient first;
        QVERIFY(first.connectTo(sim.port()));
        QCOMPARE(first.ask("1 nidentify"), QStringLiteral("Tarvex2 2.14")); // the demo bus
        QCOMPARE(first.ask(" 1 getnoptions"), QStringLiteral("4"));
        QCOMPARE(first.ask(" 2 getnoptions"), QStringLiteral("0"));
        first.send("7 2 nm");
        first.socket().write("\r\n\r\n"); // what a disconnect sends
        first.socket().disconnectFromHost();
    }
    LineClient second;
    QVERIFY(second.connectTo(sim.port()));
    // An absent axis gives no answer at all, which ask returns as a null string.
    QVERIFY(second.ask("4 nidentify").isNull()); // absent
    QCOMPARE(second.ask(" 3 np"), QStringLiteral("0.000000"));
    // QTRY_COMPARE retries while the 7 mm move is still running; the result shows that the axis
    // state survives the first client leaving.
    QTRY_COMPARE(second.ask(" 2 np"), QStringLiteral("7.000000")); // state outlives the client
}

void TestSimServer::dropsConnectionAfterLines() {
    // With drop-after=2 the server closes a connection once it has served two lines.
    SimProcess sim({"--axes", "1 tarvex; bus drop-after=2"});
    LineClient client;
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.ask(" 1 np"), QStringLiteral("0.000000"));
    QCOMPARE(client.ask(" 1 nst"), QStringLiteral("32"));
    // The drop may already have happened when this check runs; otherwise it waits up to 2000 ms
    // for it.
    QVERIFY(client.socket().state() == QAbstractSocket::UnconnectedState ||
            client.socket().waitForDisconnected(2000));
    LineClient again; // a new connection starts counting afresh
    QVERIFY(again.connectTo(sim.port()));
    QCOMPARE(again.ask(" 1 np"), QStringLiteral("0.000000"));
}

// The temporary directory lasts for the whole test, so the second process finds the flash file the
// first one saved.
void TestSimServer::flashSurvivesProcessRestart() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("flash.txt"));
    {
        SimProcess sim({"--state", state, "--axes", "1 orvan"});
        LineClient client;
        QVERIFY(client.connectTo(sim.port()));
        // "save" writes the changed value to the --state file; the inner block then ends the first
        // process before the restart.
        client.send("2.5 2 snv");
        client.send("save");
        QCOMPARE(client.ask(" 2 gnv"), QStringLiteral("2.500000"));
    }
    SimProcess sim({"--state", state, "--axes", "1 orvan"});
    LineClient client;
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.ask(" 2 gnv"), QStringLiteral("2.500000"));
    // Axis 1 was never changed, so it still reads its start value after the restart.
    QCOMPARE(client.ask(" 1 gnv"), QStringLiteral("10.000000"));
}

void TestSimServer::ptyServesSuccessiveOpens() {
    SimProcess sim({"--pty", "--axes", "1 dravik"});
    const QString path = sim.ptyPath();
    // On failure the announced lines are printed, joined by '|', to show why no pty path was
    // found.
    QVERIFY2(!path.isEmpty(), qPrintable(sim.announced().join('|')));
    QCOMPARE(exchangeOverPty(path, "1 nidentify"), QByteArray("Dravik 1.10\r\n"));
    // The program closed its side; the next open must find the simulator alive.
    QCOMPARE(exchangeOverPty(path, "getserialno"), QByteArray("1801\r\n"));
    QCOMPARE(exchangeOverPty(path, " 1 getswst"), QByteArray("0 0\r\n"));
    QCOMPARE(sim.process().state(), QProcess::Running);
    LineClient client; // TCP keeps working beside the pty
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.ask(" 1 nst"), QStringLiteral("32"));
}

// The file's axis 2-3 line also covers axis 3, but --axes redefines axis 3, so it answers as the
// type given on the command line.
void TestSimServer::busFileWithCommandLineOverride() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bus.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# test bus\naxis 1 kalvion serial=K-1 identify=\"Kalvion 9.9\"\n"
               "axis 2-3 kalvion options=1\n");
    file.close();
    SimProcess sim({"--bus", path, "--axes", "3 tarvex"});
    LineClient client;
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.ask("1 nidentify"), QStringLiteral("Kalvion 9.9"));
    QCOMPARE(client.ask(" 1 getserialno"), QStringLiteral("K-1"));
    QCOMPARE(client.ask(" 2 getnoptions"), QStringLiteral("1"));
    QCOMPARE(client.ask("3 nidentify"), QStringLiteral("Tarvex 1.62"));
}

// An unknown controller type must end the process within 5 s with exit code 2 and a message on
// stderr.
void TestSimServer::rejectsBadBusDescription() {
    QProcess sim;
    sim.start(QStringLiteral(SMCSIM_PATH), {"--axes", "1 warpdrive"});
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardError().contains("unknown controller type"));
}

// holdMs goes to holdAnswers, waitMs is the pause before the second line, and reported is whether
// that line must show up as interleaved.
void TestSimServer::interleavingCheck_data() {
    QTest::addColumn<QString>("axes");
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<double>("waitMs"); // before the second line
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("reported");
    // Waiting 20 ms outlasts the 15 ms hold, so the answer is already out when the second line
    // arrives; with 5 ms it is not, and a report is expected.
    QTest::newRow("answer awaited")
        << "1 tarvex" << 15 << QByteArray(" 1 np") << 20.0 << QByteArray("1 gne") << false;
    QTest::newRow("spoke before the answer")
        << "1 tarvex" << 15 << QByteArray(" 1 np") << 5.0 << QByteArray("1 gne") << true;
    // delay=300 keeps the answer back past the 180 ms wait, yet no report is expected, matching
    // the row name.
    QTest::newRow("after the reply timeout") << "1 tarvex delay=300" << 15 << QByteArray(" 1 np")
                                             << 180.0 << QByteArray("1 gne") << false;
    // A setting command owes no answer, and the ETX stop character is exempt, so neither row
    // expects a report; a hold of 0 turns the check off even with delay=100.
    QTest::newRow("no answer owed")
        << "1 tarvex" << 15 << QByteArray("1.0 1 snv") << 0.0 << QByteArray("1 gne") << false;
    QTest::newRow("stop character")
        << "1 tarvex" << 15 << QByteArray(" 1 np") << 0.0 << QByteArray("\x03") << false;
    QTest::newRow("check off") << "1 tarvex delay=100" << 0 << QByteArray(" 1 np") << 0.0
                               << QByteArray("1 gne") << false;
}

void TestSimServer::interleavingCheck() {
    QFETCH(QString, axes);
    QFETCH(int, holdMs);
    QFETCH(QByteArray, first);
    QFETCH(double, waitMs);
    QFETCH(QByteArray, second);
    InProcessBus sim(axes.toLatin1().constData());
    sim.link.holdAnswers(holdMs);
    // The send returns nothing because the answer is held and not yet due.
    QVERIFY(sim.send(first).isEmpty()); // a held answer is not due yet
    sim.wait(waitMs);
    sim.send(second);
    QTEST(!sim.link.takeReports().empty(), "reported");
    // 400 ms outlasts every delay plus hold in the data rows, so the held answers must have
    // arrived by now.
    sim.wait(400);
    QVERIFY(!InProcessBus::split(sim.link.takeOutput()).isEmpty()); // held, never lost
}

void TestSimServer::interleavingReportedOnStderr() {
    SimProcess sim({"--hold-answers", "50"});
    LineClient client;
    QVERIFY(client.connectTo(sim.port()));
    client.send(" 1 np");
    // The second line goes out before the first answer, which is held for 50 ms; both answers
    // still come back, in order.
    client.send("1 gne");
    QCOMPARE(client.readLine(), QStringLiteral("0.000000"));
    QCOMPARE(client.readLine(), QStringLiteral("0"));
    QByteArray reports;
    // readAllStandardError consumes what it returns, so each retry adds to reports instead of
    // replacing it.
    QTRY_VERIFY((reports += sim.process().readAllStandardError()).contains("interleaved"));
    QVERIFY(reports.startsWith("smcsim: interleaved: \"1 gne\""));

    // A --hold-answers value that is not a number is rejected with exit code 2.
    QProcess bad;
    bad.start(QStringLiteral(SMCSIM_PATH), {"--hold-answers", "soon"});
    QVERIFY(bad.waitForFinished(5000));
    QCOMPARE(bad.exitCode(), 2);
}

TARVEX_TEST_GUILESS_MAIN(TestSimServer)
#include "tst_simserver.moc"
