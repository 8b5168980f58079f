/*
 * Runs tarvexctl against a simulated controller bus (SimProcess) or a ScriptedPeer and checks exit
 * codes, standard output lines, standard error messages and the --json document. Most slots share
 * the one simulator that the fixture starts and reach it through ctl(), which puts the TCP link,
 * the shipped data and DemoBus before the given arguments. Slots that need a bus configured
 * differently start their own SimProcess and CtlRunner. Several slots read the --debug traffic log
 * to see what went out or did not. QtTest runs slots in declaration order, and
 * standingErrorIsNotBlamedOnTheLine depends on the error that unansweredLineEndsTheSend leaves on
 * the shared simulator.
 */
#include "ctlprocess.h"
#include "mainwin/settingsfile.h"
#include "scriptedpeer.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <csignal>

// tarvexctl on the link: the scan, single lines, and the ways a link fails. Each
// failure must end with its exit code and name what failed; none may hang.
class TestCtlLink : public QObject {
    Q_OBJECT

private slots:
    void scanListsTheDemoBus();
    void scanOverTheSerialLine();
    void undescribedTypeIsNamed();
    void settingsFileOfTheDataDirectory();
    void sendPrintsReplies();
    void linesAreCheckedBeforeAnyIsSent();
    void controllerErrorsEndTheSend_data();
    void controllerErrorsEndTheSend();
    void unansweredLineEndsTheSend();
    void standingErrorIsNotBlamedOnTheLine();
    void onlyTheAddressedAxesAreAsked();
    void watchStreamsEveryAxis();
    void watchEndsWithoutStoppingAnything();
    void firstSteps_data();
    void firstSteps();
    void unreachableLinks_data();
    void unreachableLinks();
    void lostLinkEndsTheSend();
    void lateIdentityIsNeverAnotherAxis_data();
    void lateIdentityIsNeverAnotherAxis();
    void lateAnswerIsSaid_data();
    void lateAnswerIsSaid();

private:
    SimProcess sim;
    // sim is declared before runner, so it is constructed first and sim.port() is valid in this
    // initializer.
    CtlRunner runner{sim.port()};
    CtlResult ctl(const QStringList &arguments) const {
        return runner.run(runner.linkArguments() + DemoBus + arguments);
    }
};

void TestCtlLink::scanListsTheDemoBus() {
    QVERIFY(sim.started());
    const CtlResult text = ctl({"scan"});
    QCOMPARE(text.exitCode, 0);
    // Columns are separated by tabs: axis, controller type, identify reply and serial number.
    QCOMPARE(text.outLines(),
             QStringList({"1\ttarvex-nt\tTarvex2 2.14\t52001", "2\ttarvex-nt\tTarvex2 2.14\t52002",
                          "3\ttarvex-nt\tTarvex2 2.14\t52003"}));
    QCOMPARE(text.err, QString());

    const CtlResult json = ctl({"scan", "--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject doc = json.json();
    QCOMPARE(doc["command"].toString(), QString("scan"));
    QCOMPARE(doc["exitCode"].toInt(), 0);
    QCOMPARE(doc["controllerType"].toString(), QString("tarvex-nt"));
    const QJsonArray axes = doc["axes"].toArray();
    QCOMPARE(axes.size(), 3);
    QCOMPARE(axes[1]["axis"].toInt(), 2);
    QCOMPARE(axes[1]["serial"].toString(), QString("52002"));
    QCOMPARE(axes[1]["identify"].toString(), QString("Tarvex2 2.14"));
}

void TestCtlLink::scanOverTheSerialLine() {
    QVERIFY(!sim.ptyPath().isEmpty());
    // The serial link is the simulator's pty. With --last-controller 2 only axes 1 and 2 are
    // asked, so two lines are expected.
    const CtlResult scan = runner.run({"--data", SourceDataDir(), "--serial", sim.ptyPath(),
                                       "--baud", "115200", "--last-controller", "2", "scan"});
    QCOMPARE(scan.exitCode, 0);
    QCOMPARE(scan.outLines().size(), 2);
}

// As in the window, a type whose traits file is missing is named and the run
// goes on without assuming anything of it.
void TestCtlLink::undescribedTypeIsNamed() {
    // The data directory gets controller.txt and the type's sc2-cmds.txt but no traits.txt, so the
    // scan must succeed while reporting the missing file on standard error.
    const QString data = runner.path("undescribed");
    const QString type = data + "/controller/tarvex-nt";
    QVERIFY(QDir().mkpath(type));
    QVERIFY(QFile::copy(SourceDataDir() + "/controller/controller.txt",
                        data + "/controller/controller.txt"));
    QVERIFY(QFile::copy(SourceDataDir() + "/controller/tarvex-nt/sc2-cmds.txt",
                        type + "/sc2-cmds.txt"));
    const QStringList link{"--data", data, "--tcp", "127.0.0.1:" + QString::number(sim.port())};
    const CtlResult scan = runner.run(link + DemoBus + QStringList{"scan"});
    QCOMPARE(scan.exitCode, 0);
    QCOMPARE(scan.outLines().size(), 3);
    QVERIFY2(scan.err.contains(type + "/traits.txt: No such file or directory"),
             qPrintable(scan.err));
}

// Without link options the settings the window saved are used, and without
// --data the directory the launcher prepares.
void TestCtlLink::settingsFileOfTheDataDirectory() {
    // XDG_DATA_HOME points at xdg, and the program is expected to find its data and tarvexterm.cfg
    // in the tarvexterm directory below it. The controller directory is a link to the shipped one.
    const QString xdg = runner.path("xdg");
    const QString data = xdg + "/tarvexterm";
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QFile::link(SourceDataDir() + "/controller", data + "/controller"));
    ProgramSettings settings = StartupSettings();
    settings.UseTcp = true;
    settings.TcpAddress = "127.0.0.1";
    settings.TcpPort = QString::number(sim.port());
    // LastController 2 is why exactly two lines are expected below, since no --last-controller is
    // passed.
    settings.LastController = 2;
    QVERIFY(WriteSettingsFile(data + "/tarvexterm.cfg", settings));

    QProcess process;
    // start is used rather than run because only start takes a data home; no link arguments are
    // given, so the link comes from the settings file.
    runner.start(process, {"scan"}, xdg);
    QVERIFY(process.waitForFinished(CtlBoundMs));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).count('\n'), 2);
}

void TestCtlLink::sendPrintsReplies() {
    // "1NP" is expected to come back as "1 np" and "12,5" as "12.5". The final "10 1 snv" puts
    // axis 1 back to 10, which the later slots reading "1 gnv" on the shared simulator expect.
    const CtlResult sent = ctl({"send", "2 gnv", "1NP", "12,5 1 snv", "1 gnv", "10 1 snv"});
    QCOMPARE(sent.exitCode, 0);
    // Each line as it was sent, normalised, beside its reply; set commands have none.
    QCOMPARE(sent.outLines(), QStringList({"2 gnv\t10.000000", "1 np\t0.000000", "12.5 1 snv",
                                           "1 gnv\t12.500000", "10 1 snv"}));

    // In the document a set command's entry has no "reply" key at all.
    const CtlResult json = ctl({"--json", "send", "1 gnv", "10 1 snv"});
    const QJsonArray lines = json.json()["lines"].toArray();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]["reply"].toString(), QString("10.000000"));
    QVERIFY(!lines[1].toObject().contains("reply"));
}

void TestCtlLink::linesAreCheckedBeforeAnyIsSent() {
    const QString log = runner.path("check.txt");
    // "15 1 snv" is valid but must never be sent, because "1 bogus" fails the command-table check
    // first. The traffic log is then searched for "snv" to prove that.
    const CtlResult refused = ctl({"--debug", log, "send", "15 1 snv", "1 bogus"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("'1 bogus': the command 'bogus' is not in the command table"),
             qPrintable(refused.err));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("snv"), "nothing goes out before every line passed");
}

void TestCtlLink::controllerErrorsEndTheSend_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QList<int>>("axes");
    QTest::addColumn<int>("error");
    // Only the refused line is printed; "1 gne" after it is not sent.
    QTest::newRow("out of range") << QStringList{"99999999 1 sna", "1 gne"}
                                  << "'99999999 1 sna': axis 1 reports error 1002 (Parameter out "
                                     "of range); the lines after it were not sent"
                                  << QList<int>{1} << 1002;
    QTest::newRow("a parameter missing")
        << QStringList{"1 sna", "1 np"}
        << "'1 sna': axis 1 reports error 1001 (Parameter missing or invalid)" << QList<int>{1}
        << 1001;
    // "-5" addresses a group; here axes 1 and 3 both refuse, and each is named in the message and
    // in the document.
    QTest::newRow("a group, each member checked")
        << QStringList{"99999 -5 sna"}
        << "'99999 -5 sna': axis 1 reports error 1002 (Parameter out of range); axis 3 reports "
           "error 1002 (Parameter out of range)"
        << QList<int>{1, 3} << 1002;
}

// A line the controllers refused is a failure, whatever they answered to it:
// the exit code says so, and the line, the axis and the error are named.
void TestCtlLink::controllerErrorsEndTheSend() {
    QFETCH(QStringList, lines);
    QFETCH(QString, said);
    QFETCH(QList<int>, axes);
    QFETCH(int, error);
    const CtlResult plain = ctl(QStringList{"send"} + lines);
    // A controller refusal exits with 1, and the single stdout line is the refused line itself,
    // since nothing after it runs.
    QCOMPARE(plain.exitCode, 1);
    QVERIFY2(plain.err.contains(said), qPrintable(plain.err));
    QCOMPARE(plain.outLines().size(), 1);

    const CtlResult json = ctl(QStringList{"--json", "send"} + lines);
    QCOMPARE(json.exitCode, 1);
    const QJsonArray sent = json.json()["lines"].toArray();
    QCOMPARE(sent.size(), 1);
    const QJsonArray errors = sent[0]["errors"].toArray();
    QCOMPARE(errors.size(), axes.size());
    for (qsizetype i = 0; i < axes.size(); ++i) {
        QCOMPARE(errors[i]["axis"].toInt(), axes[i]);
        QCOMPARE(errors[i]["error"].toInt(), error);
        QVERIFY(!errors[i]["text"].toString().isEmpty());
    }
    // Errors caused by the line are listed under the line, never as standing errors.
    QCOMPARE(json.json()["standingErrors"].toArray().size(), 0);
}

void TestCtlLink::unansweredLineEndsTheSend() {
    // With --direct, "1 bogus" is not refused by the table check beforehand but sent; the
    // controller's silence then ends the send, so "1 gna" never goes out.
    const CtlResult sent = ctl({"send", "--direct", "1 gnv", "1 bogus", "1 gna"});
    QCOMPARE(sent.exitCode, 1);
    QCOMPARE(sent.outLines(), QStringList({"1 gnv\t10.000000"}));
    QVERIFY2(sent.err.contains("'1 bogus': no answer; the lines after it were not sent"),
             qPrintable(sent.err));
}

// The unanswered line above left its error on axis 1: the next send says so,
// clears it, and does not count it against its own line.
void TestCtlLink::standingErrorIsNotBlamedOnTheLine() {
    // The send must report the error 2000 that the previous slot left on axis 1, clear it, and
    // still exit with 0. The second send at the end finds nothing left to report.
    const CtlResult sent = ctl({"--json", "send", "1 np"});
    QCOMPARE(sent.exitCode, 0);
    QVERIFY2(sent.err.contains("before the first line axis 1 reports error 2000 (Unknown "
                               "command); cleared"),
             qPrintable(sent.err));
    const QJsonArray standing = sent.json()["standingErrors"].toArray();
    QCOMPARE(standing.size(), 1);
    QCOMPARE(standing[0]["error"].toInt(), 2000);
    QVERIFY(!sent.json()["lines"].toArray()[0].toObject().contains("errors"));
    QCOMPARE(ctl({"send", "1 np"}).err, QString());
}

// With settings that name 16 axes a line to one axis asks that axis alone: no
// silent address costs its timeout.
void TestCtlLink::onlyTheAddressedAxesAreAsked() {
    const QString log = runner.path("addressed.txt");
    // --last-controller 16 names sixteen axes, but the traffic log must hold only one identify
    // question, and it must be axis 2's.
    const CtlResult sent =
        runner.run(runner.linkArguments() +
                   QStringList{"--last-controller", "16", "--debug", log, "send", "2 np", "2 gnv"});
    QCOMPARE(sent.exitCode, 0);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString traffic = QString::fromLatin1(file.readAll());
    QCOMPARE(traffic.count("nidentify"), 1);
    QVERIFY2(traffic.contains("2 nidentify"), qPrintable(traffic));

    // Axis 9 is not on the three-axis demo bus, so the link counts as answering nothing: exit code
    // 3, with the asked axis named.
    const CtlResult absent = ctl({"send", "9 np"});
    QCOMPARE(absent.exitCode, 3);
    QVERIFY2(absent.err.contains(
                 QString("no controller answered at 127.0.0.1:%1 (axis 9 asked)").arg(sim.port())),
             qPrintable(absent.err));
}

void TestCtlLink::watchStreamsEveryAxis() {
    const CtlResult json = ctl({"--json", "watch", "--count", "3", "--interval", "50"});
    QCOMPARE(json.exitCode, 0);
    const QStringList lines = json.outLines();
    // Three polls of three axes give nine JSON records, plus the closing document with the poll
    // count.
    QCOMPARE(lines.size(), 3 * 3 + 1);
    QMap<int, int> perAxis;
    for (const QString &line : lines.mid(0, 9)) {
        QJsonParseError error;
        const QJsonObject record = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        ++perAxis[record["axis"].toInt()];
        QVERIFY2(record["position"].isDouble() && record["moving"].isBool(), qPrintable(line));
        QCOMPARE(record["error"].toInt(-1), 0);
        QCOMPARE(record["unit"].toString(), QString("mm"));
    }
    QCOMPARE(perAxis, (QMap<int, int>{{1, 3}, {2, 3}, {3, 3}}));
    const QJsonObject end = QJsonDocument::fromJson(lines.last().toUtf8()).object();
    QCOMPARE(end["command"].toString(), QString("watch"));
    QCOMPARE(end["polls"].toInt(), 3);

    const CtlResult plain = ctl({"watch", "--count", "1"});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.outLines().size(), 3);
    // A plain row holds a UTC timestamp ending in Z, an axis from 1 to 3, a signed position, the
    // unit, idle or moving, and error 0.
    static const QRegularExpression row("^\\S+Z\t[123]\t[+-]\\d+\\.\\d+\tmm\t(idle|moving)\t0$");
    for (const QString &line : plain.outLines())
        QVERIFY2(row.match(line).hasMatch(), qPrintable(line));
}

// A monitor only asks: ended by a signal, it stops nothing and ends as done.
void TestCtlLink::watchEndsWithoutStoppingAnything() {
    const QString log = runner.path("watched.txt");
    QProcess process;
    runner.start(process, runner.linkArguments() + DemoBus + QStringList{"--debug", log, "watch"});
    QDeadlineTimer bound(CtlBoundMs);
    // Waits for the first output line, so the monitor is polling before it is signalled.
    // readAllStandardOutput consumes what it reads, so each pass looks only at newly arrived
    // bytes; the deadline keeps the loop from running forever.
    while (!process.readAllStandardOutput().contains('\n') && !bound.hasExpired())
        process.waitForReadyRead(100);
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(CtlBoundMs));
    QCOMPARE(process.exitCode(), 0);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains('\x03'), "no stop character");
}

void TestCtlLink::firstSteps_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments"); // LINK: the simulator's TCP link
    QTest::addColumn<bool>("elsewhere");        // a copy of the program away from any data
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("the checkout's data from the build tree")
        << "scan" << QStringList{"LINK", "--last-controller", "1"} << false << 0 << "";
    // The copy of the program in the runner's bin directory has no data beside it, and the
    // runner's home holds none either, so it must refuse with exit code 2 and point at --data.
    QTest::newRow("no data anywhere")
        << "scan" << QStringList{"LINK"} << true << 2
        << "holds controller/controller.txt; --data DIR names the directory that does";
    // The runner's home holds no settings file, so the program falls back to the default serial
    // link it names and fails to reach anything: exit code 3.
    QTest::newRow("no settings file")
        << "scan" << QStringList{"--data", SourceDataDir(), "--last-controller", "1"} << false << 3
        << "/tarvexterm.cfg: trying the default link /dev/ttyS0; --tcp HOST:PORT or --serial "
           "DEVICE names another";
    QTest::newRow("traffic log not writable")
        << "scan" << QStringList{"LINK", "--debug", "/nonexistent/d.txt"} << false << 2
        << "cannot write the traffic log /nonexistent/d.txt: No such file or directory";
    QTest::newRow("a choice of another command")
        << "restore" << QStringList{"f.ccf", "--axis", "x"} << false << 2
        << "--axis wants a number from 1 to 16, not 'x'; tarvexctl restore --help tells more";
    QTest::newRow("the choices of this command")
        << "backup" << QStringList{"dir", "--axis", "x"} << false << 2
        << "--axis wants a number from 1 to 16 or all, not 'x'";
    QTest::newRow("an option of none")
        << "run" << QStringList{"l.sc2", "--loop", "2"} << false << 2
        << "unknown option --loop; run's own options: --loops N, --direct";
}

// What a first user meets: the data found, the default link named, and every
// refusal saying why and what would do, in the JSON document too.
void TestCtlLink::firstSteps() {
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(bool, elsewhere);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const qsizetype link = arguments.indexOf("LINK");
    if (link >= 0)
        arguments.replace(link, "--tcp=127.0.0.1:" + QString::number(sim.port()));
    arguments.prepend(command);
    QString program;
    if (elsewhere) {
        program = runner.path("bin/tarvexctl");
        QVERIFY(QDir().mkpath(runner.path("bin")));
        // QFile::copy does not overwrite, so an existing copy is reused.
        QVERIFY(QFile::exists(program) || QFile::copy(CtlProgram(), program));
    }
    const CtlResult result = runner.run(arguments, {}, program);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(said), qPrintable(result.err));
    // Even a refusal must produce a JSON document whose exitCode and command match the plain run.
    const CtlResult json = runner.run(QStringList{"--json"} + arguments, {}, program);
    QCOMPARE(json.json()["exitCode"].toInt(), exitCode);
    QCOMPARE(json.json()["command"].toString(), command);
}

void TestCtlLink::unreachableLinks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing listens") << "closed"
                                     << "cannot open 127.0.0.1:PORT: connection refused";
    QTest::newRow("silent bus") << "silent"
                                << "no controller answered at 127.0.0.1:PORT (axes 1 to 16 asked)";
    QTest::newRow("no device") << "device"
                               << "cannot open DEVICE: no such device or port";
}

// Every axis is asked and none answers: the scan ends after its timeouts.
void TestCtlLink::unreachableLinks() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    // The peer accepts connections but never answers. For "closed", the probe server only finds a
    // free local port; it is destroyed at the end of the if block, so nothing listens there any
    // more.
    ScriptedPeer silent(ScriptedPeer::Kind::Tcp);
    silent.setScript([](const QByteArray &) { return ScriptedPeer::Answer{}; });
    quint16 port = silent.port();
    if (kind == "closed") {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    // The device path lies inside the runner's temporary directory and is never created.
    const QString device = runner.path("no-such-tty");
    const QStringList link = kind == "device"
                                 ? QStringList{"--serial", device}
                                 : QStringList{"--tcp", "127.0.0.1:" + QString::number(port)};
    // No --last-controller is passed; the "silent" row expects axes 1 to 16 to be asked and each
    // to time out.
    const CtlResult scan =
        runner.run(QStringList{"--data", SourceDataDir(), "--json"} + link + QStringList{"scan"});
    QCOMPARE(scan.exitCode, 3);
    const QString expected =
        QString(said).replace("PORT", QString::number(port)).replace("DEVICE", device);
    QVERIFY2(scan.err.contains(expected), qPrintable(scan.err));
    // The document's "error" must carry the same text as standard error, with PORT and DEVICE
    // filled in.
    QCOMPARE(scan.json()["error"].toString(), expected);
}

void TestCtlLink::lostLinkEndsTheSend() {
    // The identify question, the check before the first line, then each line
    // with its check: the eighth line is the second line's error query.
    SimProcess dropping({"--axes", "1-3 tarvex-nt;bus drop-after=8"});
    CtlRunner lossy(dropping.port());
    const CtlResult sent = lossy.run(lossy.linkArguments() + DemoBus +
                                     QStringList{"send", "1 gnv", "1 gnv", "1 gnv", "1 gnv"});
    QCOMPARE(sent.exitCode, 3);
    QCOMPARE(sent.outLines(), QStringList({"1 gnv\t10.000000", "1 gnv\t10.000000"}));
    QVERIFY2(sent.err.contains(QString("the link to 127.0.0.1:%1 was lost").arg(dropping.port())),
             qPrintable(sent.err));
}

void TestCtlLink::lateIdentityIsNeverAnotherAxis_data() {
    QTest::addColumn<int>("lateMs");
    // 300 and 1200 ms fall within the scan; 3000 ms is later than the whole scan, the case the
    // 2000 ms cut below separates out.
    for (const int lateMs : {300, 1200, 3000})
        QTest::addRow("%d ms late", lateMs) << lateMs;
}

// Axis 1's identity comes late, axis 3's queued behind it, as on a real bus:
// the scan lists axes 1 and 3 and says the late reply, or (the reply later than
// the whole scan) lists nothing; never a phantom axis 2 or 4.
void TestCtlLink::lateIdentityIsNeverAnotherAxis() {
    QFETCH(int, lateMs);
    // Axis 2 does not exist and axis 1 answers its identify question late, so a reply that arrives
    // while axis 2 is being asked must not be credited to axis 2.
    SimProcess slow({"--axes", QString("1 tarvex-nt late=nidentify:%1; 3 tarvex-nt").arg(lateMs)});
    QVERIFY(slow.started());
    CtlRunner slowRunner(slow.port());
    const CtlResult scan = slowRunner.run(slowRunner.linkArguments() +
                                          QStringList{"--last-controller", "8", "--json", "scan"});
    const QJsonArray axes = scan.json()["axes"].toArray();
    // A reply later than the whole scan leaves no axis identified: exit code 3 and an empty list,
    // with nothing phantom.
    if (lateMs > 2000) {
        QCOMPARE(scan.exitCode, 3);
        QVERIFY(axes.isEmpty());
        return;
    }
    QCOMPARE(scan.exitCode, 0);
    QCOMPARE(axes.size(), 2);
    QCOMPARE(axes[0]["axis"].toInt(), 1);
    QCOMPARE(axes[1]["axis"].toInt(), 3);
    QVERIFY2(scan.err.contains("A reply came "), qPrintable(scan.err));
    // The late reply is named in the document by the question it answered.
    QCOMPARE(scan.json()["lateReply"].toObject()["question"].toString(), QString("1 nidentify"));
}

void TestCtlLink::lateAnswerIsSaid_data() {
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {300, 1200})
        QTest::addRow("%d ms late", lateMs) << lateMs;
}

// A late answer ends the send as a missing one does; it is never printed as the
// next line's, and it is said on standard error and in the document.
void TestCtlLink::lateAnswerIsSaid() {
    QFETCH(int, lateMs);
    // Only axis 1 exists, and its gnv answer comes late, so "1 gnv" times out before the reply
    // arrives.
    SimProcess slow({"--axes", QString("1 tarvex-nt late=gnv:%1").arg(lateMs)});
    QVERIFY(slow.started());
    CtlRunner slowRunner(slow.port());
    const CtlResult sent =
        slowRunner.run(slowRunner.linkArguments() +
                       QStringList{"--last-controller", "1", "--json", "send", "1 gnv", "1 gna"});
    // The late answer is treated like a missing one, so exit code 1.
    QCOMPARE(sent.exitCode, 1);
    const QJsonArray lines = sent.json()["lines"].toArray();
    // No line may carry the late value as a string reply, in particular not "1 gna", the line
    // after it.
    for (const QJsonValue line : lines)
        QVERIFY(!line.toObject().value("reply").isString()); // none, or null
    QVERIFY2(sent.err.contains("'1 gnv': no answer"), qPrintable(sent.err));
    QVERIFY2(sent.err.contains("A reply came "), qPrintable(sent.err));
    QCOMPARE(sent.json()["lateReply"].toObject()["question"].toString(), QString("1 gnv"));
}

TARVEX_TEST_GUILESS_MAIN(TestCtlLink)
#include "tst_ctllink.moc"
