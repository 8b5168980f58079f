/*
 * Tests the debug log file: the layout of each line, the stamp strings, the logging of link
 * traffic, silence while logging is off, lines reaching the disk at once, and reporting a failed
 * open. Each test opens the log in a temporary folder, sets DebugLog.DebugOn and the stamp flag by
 * hand, writes, and reads debug.txt back through logLines, which closes the log first. init and
 * cleanup reset the link and log, so no test sees another's file.
 */
#include "link/debuglog.h"
#include "link/exchange.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Closes the log before reading so every line is on disk. A missing file shows as one marker line,
// and removeLast drops the empty piece after the last newline, so an empty file gives an empty
// list.
QStringList logLines(const QTemporaryDir &dir) {
    CloseDebugLog();
    QFile file(dir.filePath("debug.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {"<no debug.txt>"};
    QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    lines.removeLast();
    return lines;
}
} // namespace

class TestDebugLog : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }

    void lineFormat_data();
    void lineFormat();
    void stamps();
    void exchangeIsLogged();
    void nothingWrittenWhileOff();
    void linesReachTheDiskAsTheyHappen();
    void openFailureIsReported();
};

// The part of a stamp before its dot is zero-filled to four digits and followed by three spaces,
// so "1.250000" with " 1 np" becomes "0001.250000    1 np". A comma becomes a point, and a
// five-digit stamp or a time of day is kept as given.
void TestDebugLog::lineFormat_data() {
    QTest::addColumn<bool>("withStamp");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");

    QTest::newRow("zero filled") << true << "1.250000"
                                 << " 1 np"
                                 << "0001.250000    1 np";
    QTest::newRow("comma stamp") << true << "2,500000"
                                 << "x"
                                 << "0002.500000   x";
    QTest::newRow("10000 s not padded") << true << "10000.000000"
                                        << "x"
                                        << "10000.000000   x";
    QTest::newRow("time of day") << true << "12:34:56.789012"
                                 << "Start"
                                 << "12:34:56.789012   Start";
    // With stamps off the line is written as given, leading space included.
    QTest::newRow("stamps off") << false << "1.250000"
                                << " 1 np"
                                << " 1 np";
}

void TestDebugLog::lineFormat() {
    QFETCH(bool, withStamp);
    QFETCH(QString, stamp);
    QFETCH(QString, line);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(OpenDebugLog(dir.path()));
    DebugLog.DebugOn = true;
    DebugLog.DebugTimeStamp = withStamp;
    WriteDebugLine(stamp, line);
    QCOMPARE(logLines(dir), QStringList{written});
}

void TestDebugLog::stamps() {
    // ElapsedStamp prints seconds to six decimals, and StartStamp is a time of day to the
    // microsecond; after a restart, the elapsed time begins again below one second.
    QCOMPARE(ElapsedStamp(1.25), QString("1.250000"));
    QCOMPARE(ElapsedStamp(10000), QString("10000.000000"));
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{6}$").match(StartStamp()).hasMatch());
    RestartDebugClock();
    QVERIFY(ElapsedStamp().toDouble() < 1.0);
}

void TestDebugLog::exchangeIsLogged() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    QVERIFY(ConnectTo(peer));
    QTemporaryDir dir;
    QVERIFY(OpenDebugLog(dir.path()));
    // Query logs its question and its reply, and Send only its question, so three lines are
    // expected.
    DebugLog.DebugOn = true;
    (void)Query("", "gne", 1);
    Send("2,5", "nm", 1);
    const QStringList lines = logLines(dir);
    QCOMPARE(lines.size(), 3);
    const QString stamp = "^\\d{4}\\.\\d{6}";
    QVERIFY2(QRegularExpression(stamp + "    1 gne$").match(lines[0]).hasMatch(),
             qPrintable(lines[0]));
    // A reply line is written between > and <.
    QVERIFY2(QRegularExpression(stamp + "     >0<$").match(lines[1]).hasMatch(),
             qPrintable(lines[1]));
    // The comma in "2,5" is logged as a point.
    QVERIFY2(QRegularExpression(stamp + "   2.5 1 nm$").match(lines[2]).hasMatch(),
             qPrintable(lines[2]));
}

void TestDebugLog::nothingWrittenWhileOff() {
    QTemporaryDir dir;
    QVERIFY(OpenDebugLog(dir.path()));
    // DebugOn stays off after opening, so this line must not reach the file.
    WriteDebugLine("1.0", "unseen");
    QCOMPARE(logLines(dir), QStringList{});
}

// A crash or a kill must leave every line written so far, and "tail -f" must
// follow the traffic while it runs.
void TestDebugLog::linesReachTheDiskAsTheyHappen() {
    QTemporaryDir dir;
    const QString path = dir.filePath("debug.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older run\n");
    old.close();

    QVERIFY(OpenDebugLog(dir.path()));
    QCOMPARE(QFileInfo(path).size(), 0); // replaced at once, not at close
    DebugLog.DebugOn = true;
    DebugLog.DebugTimeStamp = false;
    WriteDebugLine("1.0", "first");
    WriteDebugLine("2.0", "second");
    QFile reader(path);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    // Read while the log is still open; both lines must already be in the file.
    QCOMPARE(reader.readAll(), QByteArray("first\nsecond\n"));
    QVERIFY(DebugLog.DebugOpen);
}

void TestDebugLog::openFailureIsReported() {
    QString error;
    // A folder that cannot exist makes the open fail; the error comes back through the pointer,
    // the log stays closed, and closing it then returns false.
    QVERIFY(!OpenDebugLog("/nonexistent-dir/deeper", &error));
    QVERIFY(!DebugLog.DebugOpen);
    QVERIFY2(error.startsWith("Error creating \"debug.txt\": "), qPrintable(error));
    QVERIFY(!CloseDebugLog());
}

TARVEX_TEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
