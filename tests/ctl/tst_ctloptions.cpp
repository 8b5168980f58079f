/*
 * Drives the option parser, the line-address helpers and the clone-identity check directly, with
 * no process and no link. Command-line rows go through ParseCtlArguments and are judged by the
 * command it settles on and by a substring of its error. Send and run lines go through AddressOf
 * and then AxesToIdentify. Clones are built with CloneHeaderLines, read back by CloneFileIdentity,
 * and compared by CompareIdentity with a hand-filled AxisIdentity. Each data function feeds the
 * slot of the same name without the _data suffix, and no slot depends on another's state.
 */
#include "ctl/ctllinecheck.h"
#include "ctl/ctloptions.h"
#include "testprogram.h"
#include "transfer/cloneheader.h"
#include "transfer/downloadtarget.h"

#include <QTest>

// What tarvexctl makes of its command line, the axes its lines ask, the names of
// its clone files and its check of a clone against the axis it is to go to:
// plain logic, no link.
class TestCtlOptions : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void valuesReachTheOptions();
    void linesAskTheirAxes_data();
    void linesAskTheirAxes();
    void cloneMatch_data();
    void cloneMatch();
};

void TestCtlOptions::commandLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("error");

    // The command is stored as an int column, so QFETCH needs no enum metatype. An error left at
    // its default means the row must parse with no error at all.
    const auto row = [](const char *name, const QStringList &arguments, CtlCommand command,
                        const QString &error = {}) {
        QTest::newRow(name) << arguments << int(command) << error;
    };
    // Help marks rows whose command is never compared. When a row expects an error and its command
    // is Help, commandLines skips the command check, so parses that fail before any command is
    // fixed need not name one.
    const CtlCommand none = CtlCommand::Help;
    row("nothing", {}, none, "no command given");
    row("help", {"scan", "--help"}, CtlCommand::Help);
    row("version", {"-v"}, CtlCommand::Version);
    row("help word", {"help", "backup"}, CtlCommand::Help);
    // An unknown command after the help word fails like the unknown command alone. The next row
    // shows that the same unknown command followed by --help still gives Help, with no error.
    row("help word of no command", {"help", "erase"}, none, "unknown command 'erase'");
    row("help after no command", {"erase", "--help"}, CtlCommand::Help);
    row("scan", {"scan"}, CtlCommand::Scan);
    // The error column is matched as a substring, so rows such as "--baud wants" pin down only the
    // start of a longer message.
    row("scan with a file", {"scan", "extra"}, CtlCommand::Scan, "unexpected argument 'extra'");
    row("send without a line", {"send"}, CtlCommand::Send, "too few arguments");
    row("group line", {"send", "-5 1 nr"}, CtlCommand::Send);
    row("options after the lines", {"send", "1 np", "--direct", "--json"}, CtlCommand::Send);
    row("unknown command", {"erase"}, none, "unknown command 'erase'");
    row("unknown option", {"--bogus", "scan"}, none, "unknown option --bogus");
    row("flag with a value", {"scan", "--json=yes"}, none, "unknown option --json=yes");
    row("value missing", {"scan", "--debug"}, none, "--debug wants a value");
    // From here on, some rows name a command and an error together. For these, the parse must have
    // reached that command before it failed, since their command is still compared.
    row("option of another command", {"scan", "--loops", "2"}, CtlCommand::Scan,
        "--loops does not go with scan");
    row("direct outside send", {"backup", "dir", "--direct"}, CtlCommand::Backup,
        "--direct does not go with backup");
    row("address without port", {"--tcp", "host", "scan"}, none, "--tcp wants HOST:PORT");
    // 70000 lies above 65535, the largest TCP port, so a host and port that are otherwise well
    // formed get the same message as a missing port.
    row("port out of range", {"--tcp", "host:70000", "scan"}, none, "--tcp wants HOST:PORT");
    row("tcp and serial", {"--tcp", "h:400", "--serial", "/dev/ttyS1", "scan"}, CtlCommand::Scan,
        "--tcp and --serial do not go together");
    row("baud not a number", {"--baud", "fast", "scan"}, none, "--baud wants");
    row("last controller 0", {"--last-controller", "0", "scan"}, none, "--last-controller wants");
    row("axis 17", {"export", "f.txt", "--axis", "17"}, none, "--axis wants");
    // Restore and verify need one numbered axis, and "all" is refused for them, while backup
    // accepts "all" a few rows below.
    row("restore without axis", {"restore", "f.ccf"}, CtlCommand::Restore, "wants --axis N");
    row("restore to all", {"restore", "f.ccf", "--axis", "all"}, CtlCommand::Restore,
        "wants --axis N");
    row("download", {"download", "f.txt", "--axis", "2", "--force"}, CtlCommand::Download);
    row("export", {"export", "--axis=3", "dir"}, CtlCommand::Export);
    row("backup of all", {"backup", "dir", "--axis", "all"}, CtlCommand::Backup);
    row("no loops", {"run", "l.sc2", "--loops", "0"}, none, "--loops wants");
    row("run", {"run", "l.sc2", "--loops", "3"}, CtlCommand::Run);
    row("run unchecked", {"run", "l.sc2", "--direct"}, CtlCommand::Run);
    row("this command's choices", {"restore", "f", "--axis", "x"}, CtlCommand::Restore,
        "--axis wants a number from 1 to 16, not 'x'");
    row("choices with a word", {"backup", "d", "--axis", "x"}, CtlCommand::Backup,
        "--axis wants a number from 1 to 16 or all, not 'x'");
    // An unknown option after a known command is expected to list that command's own options, in
    // the order shown.
    row("what the command takes", {"restore", "f", "--axes", "2"}, CtlCommand::Restore,
        "unknown option --axes; restore's own options: --axis N, --force, --same-serial, "
        "--save");
    row("verify", {"verify", "f.ccf", "--axis", "2"}, CtlCommand::Verify);
    row("verify of all", {"verify", "f.ccf", "--axis", "all"}, CtlCommand::Verify,
        "verify wants --axis N");
    row("watch", {"watch", "--interval", "250", "--count", "4"}, CtlCommand::Watch);
    row("watch without pause", {"watch", "--interval", "0"}, CtlCommand::Watch,
        "--interval wants a number of milliseconds");
}

void TestCtlOptions::commandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, error);
    // The parse result carries both the options and the error string, so one call serves both
    // checks below.
    const CtlParse parse = ParseCtlArguments(arguments);
    // With no expected error, the parse error must be empty. Otherwise it only has to contain the
    // expected text, and its full text is printed if it does not.
    if (error.isEmpty())
        QCOMPARE(parse.error, QString());
    else
        QVERIFY2(parse.error.contains(error), qPrintable(parse.error));
    // The command is compared on every clean parse and on failed parses unless the row expects
    // Help. For "nothing" (an error with Help) it is not looked at, while "help after no command"
    // has no error and so must really give Help.
    if (error.isEmpty() || command != int(CtlCommand::Help))
        QCOMPARE(int(parse.options.command), command);
}

void TestCtlOptions::valuesReachTheOptions() {
    // Global options come before the command. "--" ends option parsing, so "--odd" and the group
    // line "-7 1 nm" reach arguments verbatim instead of being taken as options.
    const CtlOptions tcp =
        ParseCtlArguments({"--tcp", "[::1]:4001", "--last-controller", "3", "--data", "/d",
                           "--debug", "log.txt", "send", "--", "--odd", "-7 1 nm"})
            .options;
    // The brackets around the IPv6 literal are stripped from the host. The port is kept as a
    // string, after the range check shown in the port row above.
    QCOMPARE(*tcp.tcpHost, QString("::1"));
    QCOMPARE(*tcp.tcpPort, QString("4001"));
    QCOMPARE(*tcp.lastController, 3);
    QCOMPARE(tcp.dataDir, QString("/d"));
    QCOMPARE(tcp.debugFile, QString("log.txt"));
    QCOMPARE(tcp.arguments, QStringList({"--odd", "-7 1 nm"}));
    // With --tcp given, the serial device optional stays empty.
    QVERIFY(!tcp.serialDevice);

    const CtlOptions serial =
        ParseCtlArguments({"--serial", "/dev/ttyUSB0", "--baud", "115200", "backup", "dir"})
            .options;
    QCOMPARE(*serial.serialDevice, QString("/dev/ttyUSB0"));
    QCOMPARE(*serial.baudRate, QString("115200"));
    QVERIFY2(serial.allAxes, "a backup without --axis takes every axis");

    const CtlOptions restore =
        ParseCtlArguments({"restore", "a.ccf", "--axis", "2", "--same-serial", "--save"}).options;
    QCOMPARE(*restore.axis, 2);
    // Only the flags that were given are set. allAxes stays false once a numbered axis is named,
    // unlike the backup above it.
    QVERIFY(restore.sameSerial && restore.save && !restore.force && !restore.allAxes);
}

void TestCtlOptions::linesAskTheirAxes_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("asked"); // "bus": the whole bus is scanned
    QTest::newRow("one axis") << QStringList{"1 np"} << "1";
    // In a parameter line the axis is the second number, so "99999999 2 sna" asks axis 2. Both
    // lines naming 2 give a single entry.
    QTest::newRow("parameters first") << QStringList{"99999999 2 sna", "12.5 2 nm"} << "2";
    QTest::newRow("a negative parameter") << QStringList{"-5 1 nr"} << "1";
    QTest::newRow("a group") << QStringList{"10 -5 nr", "1 np"} << "1,3";
    QTest::newRow("every controller") << QStringList{"1 np", "0 -65535 nm"} << "bus";
    // A line with no axis number alone means a bus scan. Beside a line naming axis 16, only that
    // axis is asked.
    QTest::newRow("no axis named") << QStringList{"getserialno"} << "bus";
    QTest::newRow("no axis beside one") << QStringList{"getserialno", "16 np"} << "16";
    // 17 is past the 1 to 16 range that --axis accepts, so that line adds no axis and only 5 is
    // asked.
    QTest::newRow("beyond the axes") << QStringList{"1 17 nm", "5 np"} << "5";
}

// The lines of send and run name the axes tarvexctl identifies before it sends them.
void TestCtlOptions::linesAskTheirAxes() {
    QFETCH(QStringList, lines);
    QFETCH(QString, asked);
    QList<LineAddress> addresses;
    for (const QString &line : lines)
        addresses << AddressOf(line);
    const std::optional<QList<int>> axes = AxesToIdentify(addresses);
    QStringList found;
    // An empty optional stands for a bus scan. value_or gives an empty list, so the loop adds
    // nothing and the comparison takes "bus" instead.
    for (int axis : axes.value_or(QList<int>{}))
        found << QString::number(axis);
    QCOMPARE(axes ? found.join(',') : QString("bus"), asked);
}

namespace {
// Builds a clone as a list of lines: the header from CloneHeaderLines with the given type, serial
// and comment, followed by one parameter line.
QStringList cloneOf(const QString &type, const std::optional<QString> &serial,
                    const QString &comment = {}) {
    CloneHeaderFacts facts;
    facts.programVersion = "Version 0.28.00";
    facts.type = type;
    facts.serial = serial;
    facts.comment = comment;
    return CloneHeaderLines(facts) << "10.000000 % snv";
}
} // namespace

void TestCtlOptions::cloneMatch_data() {
    QTest::addColumn<QStringList>("clone");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("targetSerial"); // empty: not compared
    QTest::addColumn<QString>("refusal");      // empty: the clone may go

    // One clone with serial 52002 serves every row that varies only the axis side.
    const QStringList nt = cloneOf("Tarvex2 2.14", QString("52002"));
    QTest::newRow("same type") << nt << "Tarvex2 2.14"
                               << ""
                               << "";
    // The upper-case name with firmware 2.20 is still accepted, so the check ignores case and the
    // version part. A different model name two rows down is refused.
    QTest::newRow("other firmware") << nt << "TARVEX2 2.20"
                                    << ""
                                    << "";
    QTest::newRow("other type") << nt << "Tarvex 1.62"
                                << ""
                                << "made of a \"Tarvex2 2.14\" controller, the axis is a "
                                   "\"Tarvex 1.62\"";
    // A file with no header lines names no type, and that is a refusal rather than a pass.
    QTest::newRow("no header") << QStringList{"10.0 % snv"} << "Tarvex2 2.14"
                               << ""
                               << "names no controller type";
    QTest::newRow("same serial") << nt << "Tarvex2 2.14"
                                 << "52002"
                                 << "";
    QTest::newRow("other serial") << nt << "Tarvex2 2.14"
                                  << "52001"
                                  << "serial number 52002, the axis has 52001";
    // std::nullopt is passed as the serial, so the header carries none. Once the axis offers a
    // serial, that absence is refused.
    QTest::newRow("no serial line") << cloneOf("Tarvex2 2.14", std::nullopt) << "Tarvex2 2.14"
                                    << "52002"
                                    << "names no serial number";
    // The header comment holds text shaped like a type line. The type still comes from the type
    // field, so the clone is accepted.
    QTest::newRow("comment that reads like a type")
        << cloneOf("Tarvex2 2.14", QString("52002"), "Type of the SMC-Controller: Orvan 3.05")
        << "Tarvex2 2.14"
        << ""
        << "";
}

void TestCtlOptions::cloneMatch() {
    QFETCH(QStringList, clone);
    QFETCH(QString, target);
    QFETCH(QString, targetSerial);
    QFETCH(QString, refusal);
    // Only what the comparison needs is filled in: axis 2, an answered identify, the row's type,
    // and a serial only when the row gives one. serialOffered stays false for an empty serial, so
    // those rows leave the serial out of the check.
    AxisIdentity axis;
    axis.axis = 2;
    axis.identified = AnswerKind::Answered;
    axis.type = target;
    axis.serialOffered = !targetSerial.isEmpty();
    if (axis.serialOffered)
        axis.serial = targetSerial;
    const QList<IdentityDifference> why =
        CompareIdentity(CloneFileIdentity(clone), axis, "the clone");
    // A clone that may go must produce no difference at all. A refused one must have a first
    // difference containing the expected text. The value(0, ...) fallback lets the failure message
    // read "(none)" when the list is empty.
    if (refusal.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why.value(0).text));
    else
        QVERIFY2(!why.isEmpty() && why.first().text.contains(refusal),
                 qPrintable(why.value(0, {0, false, "(none)"}).text));
}

TARVEX_TEST_GUILESS_MAIN(TestCtlOptions)
#include "tst_ctloptions.moc"
