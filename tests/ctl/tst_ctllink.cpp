#include "ctlprocess.h"
#include "mainwin/settingsfile.h"
#include "scriptedpeer.h"
#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTest>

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
    void unansweredLineEndsTheSend();
    void unreachableLinks_data();
    void unreachableLinks();
    void lostLinkEndsTheSend();
    void lateIdentityIsNeverAnotherAxis_data();
    void lateIdentityIsNeverAnotherAxis();
    void lateAnswerIsSaid_data();
    void lateAnswerIsSaid();

private:
    SimProcess sim;
    CtlRunner runner{sim.port()};
    CtlResult ctl(const QStringList &arguments) const {
        return runner.run(runner.linkArguments() + DemoBus + arguments);
    }
};

void TestCtlLink::scanListsTheDemoBus() {
    QVERIFY(sim.started());
    const CtlResult text = ctl({"scan"});
    QCOMPARE(text.exitCode, 0);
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
    const CtlResult scan = runner.run({"--data", SourceDataDir(), "--serial", sim.ptyPath(),
                                       "--baud", "115200", "--last-controller", "2", "scan"});
    QCOMPARE(scan.exitCode, 0);
    QCOMPARE(scan.outLines().size(), 2);
}

// As in the window, a type whose traits file is missing is named and the run
// goes on without assuming anything of it.
void TestCtlLink::undescribedTypeIsNamed() {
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
    const QString xdg = runner.path("xdg");
    const QString data = xdg + "/tarvexterm";
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QFile::link(SourceDataDir() + "/controller", data + "/controller"));
    ProgramSettings settings = StartupSettings();
    settings.UseTcp = true;
    settings.TcpAddress = "127.0.0.1";
    settings.TcpPort = QString::number(sim.port());
    settings.LastController = 2;
    QVERIFY(WriteSettingsFile(data + "/tarvexterm.cfg", settings));

    QProcess process;
    runner.start(process, {"scan"}, xdg);
    QVERIFY(process.waitForFinished(CtlBoundMs));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).count('\n'), 2);
}

void TestCtlLink::sendPrintsReplies() {
    const CtlResult sent = ctl({"send", "2 gnv", "1NP", "12,5 1 snv", "1 gnv", "10 1 snv"});
    QCOMPARE(sent.exitCode, 0);
    // "1NP" is normalised to "1 np"; the set commands print nothing.
    QCOMPARE(sent.outLines(), QStringList({"10.000000", "0.000000", "12.500000"}));

    const CtlResult json = ctl({"--json", "send", "1 gnv", "10 1 snv"});
    const QJsonArray lines = json.json()["lines"].toArray();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]["reply"].toString(), QString("10.000000"));
    QVERIFY(!lines[1].toObject().contains("reply"));
}

void TestCtlLink::linesAreCheckedBeforeAnyIsSent() {
    const QString log = runner.path("check.txt");
    const CtlResult refused = ctl({"--debug", log, "send", "15 1 snv", "1 bogus"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("'1 bogus': the command 'bogus' is not in the command table"),
             qPrintable(refused.err));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("snv"), "nothing goes out before every line passed");
}

void TestCtlLink::unansweredLineEndsTheSend() {
    const CtlResult sent = ctl({"send", "--direct", "1 gnv", "1 bogus", "1 gna"});
    QCOMPARE(sent.exitCode, 1);
    QCOMPARE(sent.outLines(), QStringList({"10.000000"}));
    QVERIFY2(sent.err.contains("'1 bogus': no answer; the lines after it were not sent"),
             qPrintable(sent.err));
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
    ScriptedPeer silent(ScriptedPeer::Kind::Tcp);
    silent.setScript([](const QByteArray &) { return ScriptedPeer::Answer{}; });
    quint16 port = silent.port();
    if (kind == "closed") {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const QString device = runner.path("no-such-tty");
    const QStringList link = kind == "device"
                                 ? QStringList{"--serial", device}
                                 : QStringList{"--tcp", "127.0.0.1:" + QString::number(port)};
    const CtlResult scan =
        runner.run(QStringList{"--data", SourceDataDir(), "--json"} + link + QStringList{"scan"});
    QCOMPARE(scan.exitCode, 3);
    const QString expected =
        QString(said).replace("PORT", QString::number(port)).replace("DEVICE", device);
    QVERIFY2(scan.err.contains(expected), qPrintable(scan.err));
    QCOMPARE(scan.json()["error"].toString(), expected);
}

void TestCtlLink::lostLinkEndsTheSend() {
    SimProcess dropping({"--axes", "1-3 tarvex-nt;bus drop-after=5"});
    CtlRunner lossy(dropping.port());
    const CtlResult sent = lossy.run(lossy.linkArguments() + DemoBus +
                                     QStringList{"send", "1 gnv", "1 gnv", "1 gnv", "1 gnv"});
    QCOMPARE(sent.exitCode, 3);
    QCOMPARE(sent.outLines(), QStringList({"10.000000", "10.000000"}));
    QVERIFY2(sent.err.contains(QString("the link to 127.0.0.1:%1 was lost").arg(dropping.port())),
             qPrintable(sent.err));
}

void TestCtlLink::lateIdentityIsNeverAnotherAxis_data() {
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {300, 1200, 3000})
        QTest::addRow("%d ms late", lateMs) << lateMs;
}

// Axis 1's identity comes late, axis 3's queued behind it, as on a real bus:
// the scan lists axes 1 and 3 and says the late reply, or (the reply later than
// the whole scan) lists nothing; never a phantom axis 2 or 4.
void TestCtlLink::lateIdentityIsNeverAnotherAxis() {
    QFETCH(int, lateMs);
    SimProcess slow({"--axes", QString("1 tarvex-nt late=nidentify:%1; 3 tarvex-nt").arg(lateMs)});
    QVERIFY(slow.started());
    CtlRunner slowRunner(slow.port());
    const CtlResult scan = slowRunner.run(slowRunner.linkArguments() +
                                          QStringList{"--last-controller", "8", "--json", "scan"});
    const QJsonArray axes = scan.json()["axes"].toArray();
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
    SimProcess slow({"--axes", QString("1 tarvex-nt late=gnv:%1").arg(lateMs)});
    QVERIFY(slow.started());
    CtlRunner slowRunner(slow.port());
    const CtlResult sent =
        slowRunner.run(slowRunner.linkArguments() +
                       QStringList{"--last-controller", "1", "--json", "send", "1 gnv", "1 gna"});
    QCOMPARE(sent.exitCode, 1);
    const QJsonArray lines = sent.json()["lines"].toArray();
    for (const QJsonValue line : lines)
        QVERIFY(!line.toObject().value("reply").isString()); // none, or null
    QVERIFY2(sent.err.contains("'1 gnv': no answer"), qPrintable(sent.err));
    QVERIFY2(sent.err.contains("A reply came "), qPrintable(sent.err));
    QCOMPARE(sent.json()["lateReply"].toObject()["question"].toString(), QString("1 gnv"));
}

QTEST_GUILESS_MAIN(TestCtlLink)
#include "tst_ctllink.moc"
