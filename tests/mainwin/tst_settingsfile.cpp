/*
 * Checks the settings file reader and writer against a hand-written sample, one value per line, in
 * which every value is set away from the defaults. Each read test writes lines into a fresh
 * temporary directory and calls ReadSettingsFile. It then compares the returned settings field by
 * field, along with the rejected line numbers and the two conversion flags. Write tests call
 * WriteSettingsFile, compare the exact bytes and read them back, so reader and writer are checked
 * against each other as well as against the sample. Tests that set a default locale rely on
 * cleanup to restore it before the next test function.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "mainwin/settingsfile.h"
#include "testprogram.h"

// Lets ProgramSettings travel through a QTest data column, which the read table and its test
// function both rely on.
Q_DECLARE_METATYPE(ProgramSettings)

namespace {

// Built from explicit UTF-8 bytes, matching what the writer must emit. It is used in the sample's
// unit lines and as the rotation unit expected when that line is empty.
const QString Degree = QString::fromUtf8("\xC2\xB0");

// A file in which every value differs from both default sets, written by hand so
// that reading is not checked against the writer's own output.
QStringList SampleLines() {
    QStringList lines{"/dev/ttyUSB1", "115200", "192.168.7.20", "4001", "TRUE",
                      "0.125000",     "5",      "FALSE",        "inch", "grad"};
    for (int axis = 1; axis <= MaxAxis; ++axis)
        lines << (axis % 2 ? QString::fromUtf8("\xC2\xB5m") : Degree);
    lines << "TRUE";
    for (int axis = 1; axis < MaxAxis; ++axis)
        lines << QString::number(axis) + ".2500000000";
    // A small negative factor whose ten decimals keep every digit it has, so it survives a write
    // and read unchanged.
    lines << "-0.0001234567";
    lines << "FALSE"
          << "TRUE"
          << "7"
          << "TRUE";
    return lines;
}

// Must stay in step with SampleLines: roundTrip requires the writer's bytes for Sample() to equal
// SampleLines() exactly.
ProgramSettings Sample() {
    ProgramSettings s;
    s.SerialDevice = "/dev/ttyUSB1";
    s.BaudRate = "115200";
    s.TcpAddress = "192.168.7.20";
    s.TcpPort = "4001";
    s.UseTcp = true;
    s.TargetIncrement = 0.125;
    s.TargetDecimals = 5;
    s.ShowHints = false;
    s.LinearUnit = "inch";
    s.RotationUnit = "grad";
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        s.AxisUnit[axis] = axis % 2 ? QString::fromUtf8("\xC2\xB5m") : Degree;
        s.ScaleFactor[axis] = axis + 0.25;
    }
    s.ScaleFactor[16] = -0.0001234567;
    s.DirectMode = true;
    s.WarnMixed = false;
    s.FailPort = true;
    s.LastController = 7;
    s.ShowAlive = true;
    return s;
}

// Returns a copy with each given 1-based line replaced; for example {{4, ""}} empties the TCP port
// line. The list is taken by value, so the shared sample is never altered.
QStringList With(QStringList lines, const QList<std::pair<int, QString>> &changes) {
    for (const auto &[number, text] : changes)
        lines[number - 1] = text;
    return lines;
}

// Copies the base settings, lets the lambda adjust the copy and returns it, so each row names only
// the fields it expects to differ.
template <typename Change> ProgramSettings Changed(ProgramSettings s, Change change) {
    change(s);
    return s;
}

// Field by field, so that a failure names the value that went wrong.
void CompareSettings(const ProgramSettings &actual, const ProgramSettings &expected) {
    QCOMPARE(actual.SerialDevice, expected.SerialDevice);
    QCOMPARE(actual.BaudRate, expected.BaudRate);
    QCOMPARE(actual.TcpAddress, expected.TcpAddress);
    QCOMPARE(actual.TcpPort, expected.TcpPort);
    QCOMPARE(actual.UseTcp, expected.UseTcp);
    QCOMPARE(actual.TargetIncrement, expected.TargetIncrement);
    QCOMPARE(actual.TargetDecimals, expected.TargetDecimals);
    QCOMPARE(actual.ShowHints, expected.ShowHints);
    QCOMPARE(actual.LinearUnit, expected.LinearUnit);
    QCOMPARE(actual.RotationUnit, expected.RotationUnit);
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        QCOMPARE(actual.AxisUnit[axis], expected.AxisUnit[axis]);
        QCOMPARE(actual.ScaleFactor[axis], expected.ScaleFactor[axis]);
    }
    QCOMPARE(actual.DirectMode, expected.DirectMode);
    QCOMPARE(actual.WarnMixed, expected.WarnMixed);
    QCOMPARE(actual.FailPort, expected.FailPort);
    QCOMPARE(actual.LastController, expected.LastController);
    QCOMPARE(actual.ShowAlive, expected.ShowAlive);
    // Catches any field that operator== compares but the checks above do not list.
    QVERIFY(actual == expected);
}

// A QCOMPARE inside this helper returns only from the helper, but the failure still counts for the
// running test function.
void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString &path) {
    QFile file(path);
    // Yields an empty array when the file cannot be opened, so an unreadable or missing file
    // compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test function gets a new QTemporaryDir, so no config file from one row is seen by the next.
class TestSettingsFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Holds the default locale current when the test object is built. cleanup puts it back after
    // every test function, undoing the QLocale::setDefault calls made in the locale rows.
    QLocale savedLocale_;

    // Every test reads and writes this one name inside the current temporary directory.
    QString cfgPath() const { return dir_->filePath("tarvexterm.cfg"); }

    void writeLines(const QStringList &lines) {
        // An empty list writes a zero-byte file rather than a lone line end. Otherwise every line,
        // the last included, ends with LF, and the text is encoded as UTF-8.
        WriteBytes(cfgPath(), lines.isEmpty() ? QByteArray() : (lines.join('\n') + '\n').toUtf8());
    }

private slots:
    void init() {
        // Replacing the pointer discards the previous directory and its files, so each test starts
        // with no config file present.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void cleanup() { QLocale::setDefault(savedLocale_); }

    void read_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ProgramSettings>("expected");
        QTest::addColumn<QList<int>>("rejected");
        QTest::addColumn<bool>("incrementConverted");
        QTest::addColumn<bool>("decimalsConverted");

        const QStringList sample = SampleLines();
        // The values the reader gives lines it never reaches. An empty file yields these rather
        // than StartupSettings, which apply only when the file is missing.
        const ProgramSettings empty = EmptyLineSettings();
        using S = ProgramSettings;

        QTest::newRow("whole file") << sample << Sample() << QList<int>{} << true << true;
        // Reading stops after the last setting, so a 48th line changes nothing.
        QTest::newRow("lines after the last ignored")
            << sample + QStringList{"surplus"} << Sample() << QList<int>{} << true << true;
        // Each line gets a trailing CR, giving CR LF ends that the reader must strip, text values
        // such as the serial device included.
        QStringList crlf;
        for (const QString &line : sample)
            crlf << line + '\r';
        QTest::newRow("CR LF line ends") << crlf << Sample() << QList<int>{} << true << true;

        QTest::newRow("five lines") << sample.mid(0, 5) << Changed(empty, [](S &s) {
            s.SerialDevice = "/dev/ttyUSB1";
            s.BaudRate = "115200";
            s.TcpAddress = "192.168.7.20";
            s.TcpPort = "4001";
            s.UseTcp = true;
        }) << QList<int>{} << false << false;
        QTest::newRow("empty file") << QStringList{} << empty << QList<int>{} << false << false;

        QTest::newRow("empty port keeps address")
            << With(sample, {{4, ""}}) << Changed(Sample(), [](S &s) { s.TcpPort = "400"; })
            << QList<int>{} << true << true;
        QTest::newRow("empty device and address") << With(sample, {{1, ""}, {3, ""}})
                                                  << Changed(Sample(),
                                                             [](S &s) {
                                                                 s.SerialDevice = "COM1";
                                                                 s.TcpAddress = "127.0.0.1";
                                                             })
                                                  << QList<int>{} << true << true;
        QTest::newRow("empty unit lines") << With(sample, {{9, ""}, {10, ""}, {26, ""}})
                                          << Changed(Sample(),
                                                     [](S &s) {
                                                         s.LinearUnit = "mm";
                                                         s.RotationUnit = Degree;
                                                         s.AxisUnit[16] = "mm";
                                                     })
                                          << QList<int>{} << true << true;

        // The increment accepts a comma as decimal separator, giving 0.5.
        QTest::newRow("increment with comma")
            << With(sample, {{6, "0,5"}})
            << Changed(Sample(), [](S &s) { s.TargetIncrement = 0.5; }) << QList<int>{} << true
            << true;
        // An increment that does not parse becomes 0.25 and clears incrementConverted. The line is
        // not listed as rejected, so the flag is the only report.
        QTest::newRow("increment not a number")
            << With(sample, {{6, "fine"}})
            << Changed(Sample(), [](S &s) { s.TargetIncrement = 0.25; }) << QList<int>{} << false
            << true;
        // 4.5 is not an integer, so decimals fall back to 3, and only decimalsConverted signals
        // it.
        QTest::newRow("decimals not an integer")
            << With(sample, {{7, "4.5"}}) << Changed(Sample(), [](S &s) { s.TargetDecimals = 3; })
            << QList<int>{} << true << false;
        QTest::newRow("last controller not a number")
            << With(sample, {{46, "all"}}) << Changed(Sample(), [](S &s) { s.LastController = 16; })
            << QList<int>{} << true << true;
        QTest::newRow("last controller out of range")
            << With(sample, {{46, "0"}}) << Changed(Sample(), [](S &s) { s.LastController = 16; })
            << QList<int>{46} << true << true;
        QTest::newRow("last controller above 16")
            << With(sample, {{46, "17"}}) << Changed(Sample(), [](S &s) { s.LastController = 16; })
            << QList<int>{46} << true << true;

        // A factor that does not parse falls back to 1.0 without a report, unlike the zero and
        // non-finite rows below, which are reported.
        QTest::newRow("scale factor not a number")
            << With(sample, {{29, "wide"}})
            << Changed(Sample(), [](S &s) { s.ScaleFactor[2] = 1.0; }) << QList<int>{} << true
            << true;
        QTest::newRow("scale factor zero") << With(sample, {{28, "0.0000000000"}, {43, "-0"}})
                                           << Changed(Sample(),
                                                      [](S &s) {
                                                          s.ScaleFactor[1] = 1.0;
                                                          s.ScaleFactor[16] = 1.0;
                                                      })
                                           << QList<int>{28, 43} << true << true;
        QTest::newRow("scale factor not finite") << With(sample, {{30, "inf"}, {31, "nan"}})
                                                 << Changed(Sample(),
                                                            [](S &s) {
                                                                s.ScaleFactor[3] = 1.0;
                                                                s.ScaleFactor[4] = 1.0;
                                                            })
                                                 << QList<int>{30, 31} << true << true;

        // Words outside the accepted spellings are reported and replaced by per-field fallbacks:
        // UseTcp false, ShowHints true, ShowAlive false.
        QTest::newRow("bad booleans") << With(sample, {{5, "yes"}, {8, "on"}, {47, "maybe"}})
                                      << Changed(Sample(),
                                                 [](S &s) {
                                                     s.UseTcp = false;
                                                     s.ShowHints = true;
                                                     s.ShowAlive = false;
                                                 })
                                      << QList<int>{5, 8, 47} << true << true;
        // Case does not matter for TRUE and FALSE, and numbers count as booleans: 0 and 0.0 read
        // as false, -1 as true, none of them reported.
        QTest::newRow("boolean spellings")
            << With(sample, {{5, "0"}, {8, "true"}, {27, "False"}, {44, "-1"}, {45, "0.0"}})
            << Changed(Sample(),
                       [](S &s) {
                           s.UseTcp = false;
                           s.ShowHints = true;
                           s.DirectMode = false;
                           s.WarnMixed = true;
                           s.FailPort = false;
                       })
            << QList<int>{} << true << true;
        QTest::newRow("empty booleans") << With(sample, {{8, ""}, {44, " "}, {47, ""}})
                                        << Changed(Sample(),
                                                   [](S &s) {
                                                       s.ShowHints = true;
                                                       s.WarnMixed = true;
                                                       s.ShowAlive = false;
                                                   })
                                        << QList<int>{} << true << true;
    }

    void read() {
        QFETCH(QStringList, lines);
        QFETCH(ProgramSettings, expected);
        QFETCH(QList<int>, rejected);
        QFETCH(bool, incrementConverted);
        QFETCH(bool, decimalsConverted);

        writeLines(lines);
        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        // Every row's file exists and can be opened, so readFailed must stay false throughout.
        QVERIFY(!result.readFailed);
        CompareSettings(result.settings, expected);
        QCOMPARE(result.rejectedLines, rejected);
        QCOMPARE(result.incrementConverted, incrementConverted);
        QCOMPARE(result.decimalsConverted, decimalsConverted);
    }

    // The separator rule for scale factors depends on the operator's locale.
    void readScaleFactor_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");

        // Point and comma are both taken as the decimal separator. Surrounding blanks are trimmed
        // and an exponent is allowed, so 1.5e3 gives 1500.
        QTest::newRow("point, C") << "C"
                                  << "2.5" << 2.5;
        QTest::newRow("comma, C") << "C"
                                  << "2,5" << 2.5;
        QTest::newRow("point, German") << "de_DE"
                                       << "2.5" << 2.5;
        QTest::newRow("comma, German") << "de_DE"
                                       << "-0,0001234567" << -0.0001234567;
        QTest::newRow("exponent, German") << "de_DE"
                                          << "1.5e3" << 1500.0;
        QTest::newRow("blanks, German") << "de_DE"
                                        << " 2.5 " << 2.5;
        // Text mixing point and comma, whether as two separators or as thousands grouping, is not
        // read as a number in either locale.
        QTest::newRow("two separators, C") << "C"
                                           << "1,5.3" << 1.0;
        QTest::newRow("two separators, German") << "de_DE"
                                                << "1.5,3" << 1.0;
        QTest::newRow("grouping, German") << "de_DE"
                                          << "1.000,5" << 1.0;
        QTest::newRow("grouping, C") << "C"
                                     << "1,000.5" << 1.0;
    }

    void readScaleFactor() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, factor);

        QLocale::setDefault(QLocale(locale));
        writeLines(With(SampleLines(), {{28, text}}));
        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        QCOMPARE(result.settings.ScaleFactor[1], factor);
        QCOMPARE(result.rejectedLines, QList<int>{});
    }

    // Whatever a save writes, the next start reads back unchanged; a factor the
    // ten decimals cannot hold is refused when the file is read, naming the line.
    void scaleFactorSurvivesSaveAndLoad_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("ten decimals") << "0.1234567891" << true;
        QTest::newRow("smallest writable") << "0.0000000001" << true;
        QTest::newRow("negative") << "-2.5" << true;
        QTest::newRow("large") << "123456789012.5" << true;
        // Eleven decimals would be cut to ten on save, and 0.00000000004 would be saved as 0,
        // which a later read refuses. Both are therefore refused on the first read.
        QTest::newRow("eleven decimals") << "0.12345678901" << false;
        QTest::newRow("tiny: would be saved as 0") << "0.00000000004" << false;
        // 1e306 is refused as well, as are the three non-finite texts below.
        QTest::newRow("huge") << "1e306" << false;
        QTest::newRow("NaN") << "nan" << false;
        QTest::newRow("infinite") << "inf" << false;
        QTest::newRow("minus infinite") << "-inf" << false;
    }

    void scaleFactorSurvivesSaveAndLoad() {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        writeLines(With(SampleLines(), {{28, text}}));
        const SettingsReadResult first = ReadSettingsFile(cfgPath());
        QCOMPARE(first.rejectedLines, usable ? QList<int>{} : QList<int>{28});
        QCOMPARE(first.settings.ScaleFactor[1], usable ? text.toDouble() : 1.0);

        // Save and read again: whatever the first read kept must come back unchanged with nothing
        // rejected. A second save must then repeat the same bytes, so the written form is stable.
        QVERIFY(WriteSettingsFile(cfgPath(), first.settings));
        const QByteArray written = ReadBytes(cfgPath());
        const SettingsReadResult second = ReadSettingsFile(cfgPath());
        QCOMPARE(second.rejectedLines, QList<int>{});
        QCOMPARE(second.settings.ScaleFactor[1], first.settings.ScaleFactor[1]);
        QVERIFY(WriteSettingsFile(cfgPath(), second.settings));
        QCOMPARE(ReadBytes(cfgPath()), written);
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("German") << "de_DE";
    }

    // Writing must give exactly the hand-written file (points, LF, UTF-8), replace a
    // longer file whole, and read back to the same values, whatever the locale.
    void roundTrip() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Fills the path with 4000 bytes, more than the sample file holds, so any bytes left over
        // from the old content would break the exact comparison below.
        WriteBytes(cfgPath(), QByteArray(4000, 'z'));

        QString error;
        QVERIFY(WriteSettingsFile(cfgPath(), Sample(), &error));
        QCOMPARE(ReadBytes(cfgPath()), (SampleLines().join('\n') + '\n').toUtf8());

        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        CompareSettings(result.settings, Sample());
        QCOMPARE(result.rejectedLines, QList<int>{});
    }

    void writeStartupValues() {
        // Under the German locale, a locale-dependent number format would put a comma into the
        // bytes compared below.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(WriteSettingsFile(cfgPath(), StartupSettings()));

        // The startup values have an empty TCP address and port, and an increment written with six
        // decimals. The rotation unit uses the same bytes as Degree, followed by mm for each axis
        // and FALSE for DirectMode. Each factor is 1.0 with ten decimals, and the last four lines
        // end with LastController 16.
        QByteArray expected = "/dev/ttyS0\n19200\n\n\nFALSE\n0.250000\n3\nTRUE\nmm\n\xC2\xB0\n";
        expected += QByteArray("mm\n").repeated(MaxAxis);
        expected += "FALSE\n";
        expected += QByteArray("1.0000000000\n").repeated(MaxAxis);
        expected += "TRUE\nFALSE\n16\nTRUE\n";
        QCOMPARE(ReadBytes(cfgPath()), expected);
    }

    // A line break inside a text value must not shift the lines that follow it.
    void writeKeepsTextOnOneLine() {
        ProgramSettings s = Sample();
        // The reader sees the line break replaced by a space.
        s.LinearUnit = "in\nch";
        QVERIFY(WriteSettingsFile(cfgPath(), s));
        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        QCOMPARE(result.settings.LinearUnit, QString("in ch"));
        // ShowAlive is on the last line, so its value shows that no later line moved.
        QCOMPARE(result.settings.ShowAlive, true);
    }

    void missingFileKeepsStartupValues() {
        // A missing file is not a read failure; the startup values apply and nothing is rejected.
        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        QVERIFY(!result.readFailed);
        CompareSettings(result.settings, StartupSettings());
        QCOMPARE(result.rejectedLines, QList<int>{});
    }

    // A directory in the file's place exists but cannot be read, even as root.
    void unreadableFileIsReported() {
        QVERIFY(QDir(dir_->path()).mkdir("tarvexterm.cfg"));
        const SettingsReadResult result = ReadSettingsFile(cfgPath());
        // readFailed is set, yet the settings still hold the startup values, so the caller can go
        // on with them.
        QVERIFY(result.readFailed);
        CompareSettings(result.settings, StartupSettings());
    }

    void writeFailureIsReported() {
        // The parent directory does not exist, so the write must fail, fill error with a message
        // and create no file.
        const QString path = dir_->filePath("missing-dir/tarvexterm.cfg");
        QString error;
        QVERIFY(!WriteSettingsFile(path, Sample(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

TARVEX_TEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
