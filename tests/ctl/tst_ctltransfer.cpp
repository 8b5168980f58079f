/*
 * Runs the tool as a process for backup, restore, export, download and verify against a simulated
 * bus. A ScriptedPeer or a second SimProcess stands in where a controller must misbehave. Input
 * files come either from the tool itself or from writeClone and writeSettings, which build the two
 * formats by hand so that type, serial and body can be chosen. The --debug log, read by logHolds,
 * shows what reached the bus, and reply sends single lines to set up or read back a parameter
 * around each transfer. All slots share one sim, and several put a changed parameter back at their
 * end.
 */
#include "ctlprocess.h"
#include "scriptedpeer.h"
#include "simprocess.h"
#include "testprogram.h"
#include "transfer/cloneheader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

// Backups, restores, exports and downloads by tarvexctl against smcsim: what was
// saved comes back, every line is accounted for, and a clone never goes to a
// controller it was not made for unless forced.
class TestCtlTransfer : public QObject {
    Q_OBJECT

private slots:
    void backupThenRestoreBringsTheParameterBack();
    void backupListsTheLinesLeftWithoutAnswer();
    void refusedClonesSendNothing();
    void refusedLinesAreListed();
    void exportThenDownloadBringsTheParameterBack();
    void downloadChecksItsTarget();
    void lostLinkEndsTheBackup();
    void verifyNamesWhatDrifted();
    void unreadableFiles();

private:
    // Declared before runner so that runner, initialised in declaration order, gets a started
    // port.
    SimProcess sim;
    CtlRunner runner{sim.port()};
    CtlResult ctl(const QStringList &arguments) const {
        return runner.run(runner.linkArguments() + DemoBus + arguments);
    }
    // What the controller answered to the line; empty for a line without a reply.
    QString reply(const QString &line) const {
        // The answer is taken as the second tab-separated field of the send output. section gives
        // an empty string when there is no tab, as happens for a set command.
        return ctl({"send", line}).out.trimmed().section('\t', 1);
    }
    QString writeClone(const QString &name, const QString &type, const QString &serial,
                       const QStringList &body) const;
    QString writeSettings(const QString &name, const QString &type, const QString &serial,
                          const QStringList &body) const;
    bool logHolds(const QString &log, const QByteArray &text) const;
};

// Writes the CloneHeaderLines header for the given type and serial, with no comment, followed by
// the body lines, joined by newlines and ended with one. Body lines keep "%" where the axis number
// goes.
QString TestCtlTransfer::writeClone(const QString &name, const QString &type, const QString &serial,
                                    const QStringList &body) const {
    CloneHeaderFacts facts;
    facts.programVersion = "Version 0.28.00";
    facts.type = type;
    facts.serial = serial;
    const QString path = runner.path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(((CloneHeaderLines(facts) + body).join('\n') + '\n').toUtf8());
    return path;
}

// Writes a three-line settings header, always naming axis 2 along with the given type and serial,
// followed by the body.
QString TestCtlTransfer::writeSettings(const QString &name, const QString &type,
                                       const QString &serial, const QStringList &body) const {
    const QString path = runner.path(name);
    QFile file(path);
    const QStringList head{"Settings for Axis  Current axis-No.: 2", "Controller: " + type,
                           "Serialnumber: " + serial};
    if (file.open(QIODevice::WriteOnly))
        file.write(((head + body).join('\n') + '\n').toUtf8());
    return path;
}

bool TestCtlTransfer::logHolds(const QString &log, const QByteArray &text) const {
    QFile file(log);
    // Returns true only when the log opens and contains the text.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

void TestCtlTransfer::backupThenRestoreBringsTheParameterBack() {
    QVERIFY(sim.started());
    const QString directory = runner.path("nightly");
    // Backup without --axis covers every axis, and the demo bus answers for three.
    const CtlResult backup = ctl({"--json", "backup", directory});
    QCOMPARE(backup.exitCode, 0);
    const QJsonArray axes = backup.json()["axes"].toArray();
    QCOMPARE(axes.size(), 3);
    for (const QJsonValue &axis : axes) {
        QCOMPARE(axis["failed"].toArray().size(), 0);
        // Every axis has no failed line and more than 20 body lines.
        QVERIFY(axis["bodyLines"].toInt() > 20);
    }
    // The clone name is the serial padded to eight digits, then "_Axis" and the axis number.
    // axes[1] is axis 2, serial 52002, which gives 00052002_Axis2.ccf.
    const QString clone = directory + "/00052002_Axis2.ccf";
    QCOMPARE(axes[1]["file"].toString(), clone);
    QCOMPARE(QDir(directory).entryList(QDir::Files).size(), 3);

    // A set command has no reply, so reply returns empty. 25.5 replaces the 10 that was backed up.
    QCOMPARE(reply("25.5 2 snv"), QString());
    QCOMPARE(reply("2 gnv"), QString("25.500000"));
    const CtlResult restore = ctl({"--json", "restore", clone, "--axis", "2", "--save"});
    QCOMPARE(restore.exitCode, 0);
    const QJsonObject doc = restore.json();
    QVERIFY(doc["sent"].toInt() > 20);
    // Every sent line must be confirmed, and --save must have been carried out.
    QCOMPARE(doc["confirmed"].toInt(), doc["sent"].toInt());
    QCOMPARE(doc["failed"].toArray().size(), 0);
    QCOMPARE(doc["saved"].toBool(), true);
    // The restore brought back the backed-up 10, which also leaves the sim as other slots expect
    // it.
    QCOMPARE(reply("2 gnv"), QString("10.000000"));
}

// A controller that never reports its pitch: the clone is written all the same,
// and its one line marked in error is named with its place in the file.
void TestCtlTransfer::backupListsTheLinesLeftWithoutAnswer() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // Identify gets a type string, getpitch and nclear get no reply at all, and every other line
    // gets "0".
    peer.setScript([](const QByteArray &line) -> ScriptedPeer::Answer {
        if (line.endsWith("nidentify"))
            return {"Tarvex2 2.14\r\n"};
        if (line.endsWith("getpitch") || line.endsWith("nclear"))
            return {};
        return {"0\r\n"};
    });
    CtlRunner silentPitch(peer.port());
    const QString directory = silentPitch.path("pitchless");
    const CtlResult backup =
        silentPitch.run(silentPitch.linkArguments() +
                        QStringList{"--last-controller", "1", "--json", "backup", directory});
    // Exit 1 means the clone was written but holds a failed line.
    QCOMPARE(backup.exitCode, 1);
    const QJsonObject axis = backup.json()["axes"].toArray().first().toObject();
    const QJsonArray failed = axis["failed"].toArray();
    QCOMPARE(failed.size(), 1);
    const QString text = failed[0]["text"].toString();
    // The unanswered pitch is written into the clone as a line starting "# ERROR" and ending with
    // its command, "% setpitch".
    QVERIFY2(text.startsWith("# ERROR") && text.endsWith("% setpitch"), qPrintable(text));

    QFile clone(axis["file"].toString());
    QVERIFY(clone.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(clone.readAll()).split('\n');
    const int line = failed[0]["line"].toInt();
    // The reported line is 1-based, hence the minus one into the split list.
    QCOMPARE(lines.value(line - 1), text);
    QVERIFY2(backup.err.contains(QString("%1:%2: %3").arg(clone.fileName()).arg(line).arg(text)),
             qPrintable(backup.err));
}

void TestCtlTransfer::refusedClonesSendNothing() {
    const QString older = writeClone("older.ccf", "Tarvex 1.62", "52002", {"7.5 % sna"});
    const QString log = runner.path("refused.txt");
    const CtlResult refused = ctl({"--debug", log, "restore", older, "--axis", "2"});
    // Exit 4 marks an identity refusal, which comes before any body line is sent.
    QCOMPARE(refused.exitCode, 4);
    QVERIFY2(refused.err.contains(older + ": the clone was made of a \"Tarvex 1.62\" controller"),
             qPrintable(refused.err));
    // No "sna" in the traffic log shows the body line never went out.
    QVERIFY2(!logHolds(log, "sna"), "a refused clone sends nothing");

    const QString ofAxisOne = writeClone("axis1.ccf", "Tarvex2 2.14", "52001", {"7.5 % sna"});
    // With --same-serial, a clone of serial 52001 is refused for axis 2, which has 52002.
    const CtlResult otherSerial = ctl({"restore", ofAxisOne, "--axis", "2", "--same-serial"});
    QCOMPARE(otherSerial.exitCode, 4);
    QVERIFY2(otherSerial.err.contains("serial number 52001, the axis has 52002"),
             qPrintable(otherSerial.err));

    // --force overrides the type mismatch. Axis 2 then reads 7.5, and "10 2 sna" puts the sim's
    // value back.
    const CtlResult forced = ctl({"restore", older, "--axis", "2", "--force"});
    QCOMPARE(forced.exitCode, 0);
    QCOMPARE(reply("2 gna"), QString("7.500000"));
    QCOMPARE(reply("10 2 sna"), QString());
}

// The controller refuses a value out of range: the line is named, the rest goes on.
void TestCtlTransfer::refusedLinesAreListed() {
    const QString clone =
        writeClone("range.ccf", "Tarvex2 2.14", "52003", {"12 % sna", "99999 % sna", "10 % sna"});
    const CtlResult restore = ctl({"--json", "restore", clone, "--axis", "3", "--save"});
    QCOMPARE(restore.exitCode, 1);
    const QJsonObject doc = restore.json();
    QCOMPARE(doc["sent"].toInt(), 3);
    QCOMPARE(doc["confirmed"].toInt(), 2);
    // A failed line leaves the requested --save undone.
    QCOMPARE(doc["saved"].toBool(), false);
    const QJsonArray failed = doc["failed"].toArray();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0]["text"].toString(), QString("99999 % sna"));
    QCOMPARE(failed[0]["why"].toString(), QString("error reported"));
    const int line = failed[0]["line"].toInt();
    // The error output names the clone, the line's place in the file, and its text with "%" as
    // written.
    QVERIFY2(restore.err.contains(QString("%1:%2: 99999 % sna").arg(clone).arg(line)),
             qPrintable(restore.err));
    QCOMPARE(reply("3 gna"), QString("10.000000"));
}

void TestCtlTransfer::exportThenDownloadBringsTheParameterBack() {
    const QString directory = runner.path("exports");
    QVERIFY(QDir().mkpath(directory));
    QCOMPARE(reply("2.5 2 sna"), QString());
    const CtlResult exported = ctl({"export", "--axis", "2", directory});
    QCOMPARE(exported.exitCode, 0);
    // Export names the file by the eight-digit serial alone, without the "_AxisN" part a backup
    // adds.
    const QString file = directory + "/00052002.txt";
    QCOMPARE(exported.outLines(), QStringList{file});
    QVERIFY(QFile::exists(file));

    // The value is changed after export, so the download must bring back the exported 2.5.
    QCOMPARE(reply("3.5 2 sna"), QString());
    const CtlResult download = ctl({"--json", "download", file, "--axis", "2"});
    QCOMPARE(download.exitCode, 0);
    QVERIFY(download.json()["commandLines"].toInt() > 20);
    QCOMPARE(download.json()["failed"].toArray().size(), 0);
    QCOMPARE(reply("2 gna"), QString("2.500000"));
}

// A settings file goes to the axis it was made of; another type, with
// --same-serial another serial number, or a line that moves the axis is refused
// before anything is sent, unless forced. What went out is counted.
void TestCtlTransfer::downloadChecksItsTarget() {
    const QString older = writeSettings("older.txt", "Tarvex 1.62", "52002", {"7.5 % sna"});
    const QString log = runner.path("refused-settings.txt");
    const CtlResult refused = ctl({"--debug", log, "download", older, "--axis", "2"});
    QCOMPARE(refused.exitCode, 4);
    QVERIFY2(refused.err.contains(older + ": the settings file was made of a \"Tarvex 1.62\" "
                                          "controller, the axis is a \"Tarvex2 2.14\" (axis 2); "
                                          "--force downloads it anyway"),
             qPrintable(refused.err));
    QVERIFY2(!logHolds(log, "sna"), "a refused file sends nothing");

    // "5 % nm" is a move, so the file is refused with exit 4 before anything is sent.
    const QString moving = writeSettings("moving.txt", "Tarvex2 2.14", "52002", {"5 % nm"});
    const CtlResult motion = ctl({"download", moving, "--axis", "2"});
    QCOMPARE(motion.exitCode, 4);
    QVERIFY2(motion.err.contains(moving + ": '5 % nm' would move the axis"),
             qPrintable(motion.err));

    const QString ofAxisOne =
        writeSettings("axis1.txt", "Tarvex2 2.14", "52001", {"12 % sna", "99999 % sna"});
    const CtlResult otherSerial = ctl({"download", ofAxisOne, "--axis", "2", "--same-serial"});
    // The serial differs under --same-serial, so exit 4. The same file without that flag goes,
    // because its type matches.
    QCOMPARE(otherSerial.exitCode, 4);
    const CtlResult sent = ctl({"--json", "download", ofAxisOne, "--axis", "2"});
    QCOMPARE(sent.exitCode, 1);
    const QJsonObject doc = sent.json();
    QCOMPARE(doc["sent"].toInt(), 2);
    const QJsonArray failed = doc["failed"].toArray();
    QCOMPARE(failed.size(), 1);
    // A download failure names the line as sent, with "%" already replaced by axis 2, while
    // restore names the clone's own text.
    QCOMPARE(failed[0]["text"].toString(), QString("99999 2 sna"));
    QCOMPARE(failed[0]["why"].toString(), QString("error reported"));
    // The out-of-range 99999 was rejected, leaving the 12 sent before it.
    QCOMPARE(reply("2 gna"), QString("12.000000"));

    const CtlResult forced = ctl({"download", older, "--axis", "2", "--force"});
    QCOMPARE(forced.exitCode, 0);
    // Only the one body line is counted, and the settings header is not sent.
    QCOMPARE(forced.outLines(), QStringList{"1 lines sent, 0 not confirmed"});
    QCOMPARE(reply("2 gna"), QString("7.500000"));
    QCOMPARE(reply("10 2 sna"), QString());
}

void TestCtlTransfer::lostLinkEndsTheBackup() {
    // A second sim is started with drop-after=30 in its bus argument. The expected message below
    // shows the link is lost during the backup.
    SimProcess dropping({"--axes", "1-3 tarvex-nt;bus drop-after=30"});
    CtlRunner lossy(dropping.port());
    const CtlResult backup = lossy.run(lossy.linkArguments() + DemoBus +
                                       QStringList{"backup", lossy.path("lost"), "--axis", "1"});
    // Exit 3 marks a lost link, and no part of the clone is left in the directory.
    QCOMPARE(backup.exitCode, 3);
    QVERIFY2(backup.err.contains(QString("the link to 127.0.0.1:%1 was lost").arg(dropping.port())),
             qPrintable(backup.err));
    QVERIFY2(QDir(lossy.path("lost")).isEmpty(), "a backup cut short is not written");
}

// A nightly drift check: the clone made now agrees with the axis until a
// parameter changes, then that parameter is named with both values.
void TestCtlTransfer::verifyNamesWhatDrifted() {
    const QString directory = runner.path("golden");
    // A fresh backup of axis 3 becomes the reference clone for the checks that follow.
    QCOMPARE(ctl({"backup", directory, "--axis", "3"}).exitCode, 0);
    const QString golden = directory + "/00052003_Axis3.ccf";
    const CtlResult agrees = ctl({"verify", golden, "--axis", "3"});
    QCOMPARE(agrees.exitCode, 0);
    QVERIFY2(agrees.out.contains(" values agree with axis 3"), qPrintable(agrees.out));

    // The current value is kept so that the last line can put it back.
    const QString before = reply("3 gnv");
    QCOMPARE(reply("25.5 3 snv"), QString());
    const CtlResult drifted = ctl({"--json", "verify", golden, "--axis", "3"});
    QCOMPARE(drifted.exitCode, 1);
    const QJsonArray differences = drifted.json()["differences"].toArray();
    QCOMPARE(differences.size(), 1);
    QCOMPARE(differences[0]["command"].toString(), QString("% snv"));
    QCOMPARE(differences[0]["live"].toString(), QString("25.500000"));
    QCOMPARE(differences[0]["file"].toString(), before);
    QCOMPARE(drifted.json()["agrees"].toBool(), false);
    const CtlResult plain = ctl({"verify", golden, "--axis", "3"});
    QCOMPARE(plain.exitCode, 1);
    // Plain output gives one tab-separated line per difference: line number, command, value in the
    // file, live value.
    QCOMPARE(
        plain.outLines(),
        QStringList{
            QString("%1\t% snv\t%2\t25.500000").arg(differences[0]["line"].toInt()).arg(before)});
    // Standard error sums up how many values differ, out of the total.
    QVERIFY2(plain.err.contains(golden + ": 1 of "), qPrintable(plain.err));
    QCOMPARE(reply(before + " 3 snv"), QString());
}

// Each failure says what the system said, and a file given to the wrong
// command names the right one.
void TestCtlTransfer::unreadableFiles() {
    const QString missing = runner.path("missing.ccf");
    for (const QString &command : QStringList{"restore", "download", "verify"}) {
        const CtlResult refused = ctl({command, missing, "--axis", "1"});
        // Every file command gives exit 2 for an unreadable file and passes on the system's own
        // error text.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("cannot read " + missing + ": No such file or directory"),
                 qPrintable(refused.err));
    }
    const QString clone = writeClone("swapped.ccf", "Tarvex2 2.14", "52002", {"7.5 % sna"});
    // A clone handed to download is refused with exit 2, and the message names the command and
    // axis that would send it.
    const CtlResult download = ctl({"download", clone, "--axis", "2"});
    QCOMPARE(download.exitCode, 2);
    QVERIFY2(download.err.contains(clone +
                                   " is a clone file, not a settings file; tarvexctl "
                                   "restore " +
                                   clone + " --axis 2 sends it"),
             qPrintable(download.err));
    const QString settings = writeSettings("swapped.txt", "Tarvex2 2.14", "52002", {"7.5 % sna"});
    const CtlResult restore = ctl({"restore", settings, "--axis", "2"});
    QCOMPARE(restore.exitCode, 2);
    QVERIFY2(restore.err.contains("tarvexctl download " + settings + " --axis 2 sends it"),
             qPrintable(restore.err));
}

TARVEX_TEST_GUILESS_MAIN(TestCtlTransfer)
#include "tst_ctltransfer.moc"
