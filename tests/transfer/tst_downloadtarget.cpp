/*
 * Tests the checks a download makes before it sends anything. SettingsFileIdentity reads the
 * controller type and serial number from a settings file's head, and CompareIdentity compares them
 * with an axis and returns IdentityDifference texts. IsMotionCommandLine and MotionCommandLines
 * pick out the lines that would move an axis. A DownloadCheck gathers targets, the file's
 * identity, the differences and the motion lines. From it, DownloadQuestion or DownloadTargetText
 * builds the text shown, and needsConfirmation decides whether the operator is asked.
 */
#include "testprogram.h"
#include "transfer/downloadtarget.h"

#include <QTest>

// What a download says before it sends: the file's controller against the
// target's, and the lines that would move an axis. Plain logic, no link; the
// windows' questions are driven in tst_clonedownload and tst_export.
class TestDownloadTarget : public QObject {
    Q_OBJECT
private slots:
    void settingsFileAgainstTheAxis_data();
    void settingsFileAgainstTheAxis();
    void motionLines_data();
    void motionLines();
    void questionSaysWhereAndWhy();
};

namespace {
// Builds an answered identity for axis 2 that offers a serial number. A nullopt serial means the
// axis reported none, and the comparison must say so.
AxisIdentity AxisTwo(const QString &type, const std::optional<QString> &serial) {
    AxisIdentity axis;
    axis.axis = 2;
    axis.identified = AnswerKind::Answered;
    axis.type = type;
    axis.serialOffered = true;
    axis.serial = serial;
    return axis;
}
} // namespace

void TestDownloadTarget::settingsFileAgainstTheAxis_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("axisSerial"); // empty: the axis did not report one
    QTest::addColumn<QStringList>("differences");

    // The head names the axis, the controller type and the serial number, followed by one
    // parameter line. Each row changes one value to trigger one difference text.
    const QStringList exported{"Settings for Axis  Current axis-No.: 1", "Controller: Tarvex2 2.14",
                               "Serialnumber: 52002", "12.5 % snv"};
    QTest::newRow("made of this axis") << exported << "52002" << QStringList{};
    QTest::newRow("another serial number")
        << exported << "52003"
        << QStringList{"the settings file was made of serial number 52002, the axis has 52003"};
    QTest::newRow("the axis keeps its serial number")
        << exported << "" << QStringList{"the axis did not report its serial number"};
    QStringList olderType = exported;
    olderType[1] = "Controller: TARVEX 1.62";
    QTest::newRow("another type") << olderType << "52002"
                                  << QStringList{"the settings file was made of a \"TARVEX "
                                                 "1.62\" controller, the axis is a \"Tarvex2 "
                                                 "2.14\""};
    QStringList unreported = exported;
    // "###" is what the export writes for a value it did not get, and the comparison treats it as
    // naming nothing.
    unreported[1] = "Controller: ###";
    unreported[2] = "Serialnumber: ###";
    QTest::newRow("values the export did not get")
        << unreported << "52002"
        << QStringList{"the settings file names no controller type",
                       "the settings file names no serial number"};
    // A file without head lines names neither a type nor a serial number, so both texts appear.
    QTest::newRow("no head") << QStringList{"12.5 % snv"} << "52002"
                             << QStringList{"the settings file names no controller type",
                                            "the settings file names no serial number"};
}

void TestDownloadTarget::settingsFileAgainstTheAxis() {
    QFETCH(QStringList, file);
    QFETCH(QString, axisSerial);
    QFETCH(QStringList, differences);
    // An empty serial column becomes nullopt, meaning an axis that did not report its serial
    // number.
    const AxisIdentity axis = AxisTwo(
        "Tarvex2 2.14", axisSerial.isEmpty() ? std::nullopt : std::optional<QString>(axisSerial));
    QStringList found;
    for (const IdentityDifference &difference :
         CompareIdentity(SettingsFileIdentity(file), axis, "the settings file")) {
        QCOMPARE(difference.axis, 2);
        // serialOnly must be set exactly on the differences whose text concerns the serial number,
        // including the one where the serial is missing.
        QCOMPARE(difference.serialOnly, difference.text.contains("serial"));
        found << difference.text;
    }
    QCOMPARE(found, differences);
}

// The command word after "%" decides, without regard to case. It must match a whole word:
// "setncalvel" contains "ncal" but does not move, and neither do velocity or position-set
// commands.
void TestDownloadTarget::motionLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("moves");
    QTest::newRow("absolute move") << "50 % nm" << true;
    QTest::newRow("relative move, capitals") << "-5 % NR" << true;
    QTest::newRow("calibration") << "% ncal" << true;
    QTest::newRow("range measure") << "% nrm" << true;
    QTest::newRow("jog") << "2.5 % speed" << true;
    QTest::newRow("random moves") << "% nrandmove" << true;
    QTest::newRow("two-axis move") << "1 2 % pm" << true;
    QTest::newRow("velocity") << "10.0 % snv" << false;
    QTest::newRow("calibration velocity") << "0.5 1 % setncalvel" << false;
    QTest::newRow("position set, no motion") << "0 % setnpos" << false;
}

void TestDownloadTarget::motionLines() {
    QFETCH(QString, line);
    QFETCH(bool, moves);
    QCOMPARE(IsMotionCommandLine(line), moves);
    // The filter keeps only moving lines. The non-moving "snv" line placed in front must always be
    // dropped.
    QCOMPARE(MotionCommandLines({"1.0 % snv", line}), moves ? QStringList{line} : QStringList{});
}

// With 12 motion lines, the question lists the first 10, each indented by three blanks, then "and
// 2 more". Parts are joined with "\r" and separated by empty lines.
void TestDownloadTarget::questionSaysWhereAndWhy() {
    DownloadCheck check;
    check.targets << AxisTwo("Tarvex2 2.14", QString("52002"));
    check.file = {QString("Tarvex2 2.14"), QString("52001")};
    check.differences = CompareIdentity(check.file, check.targets[0], "the clone");
    for (int i = 0; i < 12; ++i)
        check.motionLines << QString("%1 % nm").arg(i);
    // The motion lines alone force the question here, since the types match.
    QVERIFY(check.needsConfirmation());
    QCOMPARE(DownloadQuestion(check, "axis 2"),
             QString("Download to axis 2?\r"
                     "Axis 2: Tarvex2 2.14, serial 52002\r"
                     "The file: Tarvex2 2.14, serial 52001\r"
                     "\r"
                     "axis 2: the clone was made of serial number 52001, the axis has 52002\r"
                     "\r"
                     "These lines move an axis:\r"
                     "   0 % nm\r   1 % nm\r   2 % nm\r   3 % nm\r   4 % nm\r"
                     "   5 % nm\r   6 % nm\r   7 % nm\r   8 % nm\r   9 % nm\r"
                     "   and 2 more\r"
                     "\r"
                     "Download anyway?"));
    // Another serial number alone is said, not asked: a clone replacing a
    // controller is the normal use. Another type is asked.
    check.motionLines.clear();
    // With no motion lines and only a serial difference, no question is needed. The plain text
    // uses "\n" instead of "\r" and has no closing question.
    QVERIFY(!check.needsConfirmation());
    QCOMPARE(DownloadTargetText(check, "axis 2"),
             QString("Download to axis 2: Tarvex2 2.14, serial 52002\n"
                     "The file: Tarvex2 2.14, serial 52001\n"
                     "axis 2: the clone was made of serial number 52001, the axis has 52002"));
    // Another controller type needs confirmation even without motion lines.
    check.differences =
        CompareIdentity(check.file, AxisTwo("Tarvex 1.62", QString("52001")), "the clone");
    QVERIFY(check.needsConfirmation());
    // An empty file identity names no type, and that counts like a different type.
    check.differences = CompareIdentity({}, check.targets[0], "the clone");
    QVERIFY(check.needsConfirmation()); // no header: no type named
}

TARVEX_TEST_APPLESS_MAIN(TestDownloadTarget)
#include "tst_downloadtarget.moc"
