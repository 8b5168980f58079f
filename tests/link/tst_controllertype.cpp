/*
 * Tests reading a controller type's traits from "<word>/traits.txt" under a type folder, and the
 * values derived from those traits. Each data row writes one file, or none, into a temporary
 * folder and calls ReadControllerType with a word. It then checks whether the type counts as
 * identified, the word it shows, the traits read, and the reason given when reading fails.
 * OrvanLike and orvanLike() describe the same traits, and withLine derives a faulty file from
 * OrvanLike by replacing or dropping one line, so each failure row differs from a valid file in
 * one place.
 */
#include "link/controllertype.h"
#include "link/traitsfile.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets ControllerTraits be a QTest data column.
Q_DECLARE_METATYPE(ControllerTraits)

namespace {
// Every trait once, in a hand-edited file's letter case, with a blank line and
// CR LF line ends.
const QByteArray OrvanLike = "trait;value\r\n"
                             "\r\n"
                             "family;\r\n"
                             "dialect;Orvan\r\n"
                             "speed-bit;false\r\n"
                             "serial-number-at-connect;0\r\n"
                             "closed-loop-query;FALSE\r\n"
                             "stage-decimals; 5\r\n"
                             "user-variables;FALSE\r\n"
                             "options-menus;FALSE\r\n"
                             "power-up;FALSE\r\n"
                             "read-out;FALSE\r\n"
                             "scale-factors;FALSE\r\n"
                             "multi-axis-calculator;FALSE\r\n"
                             "window-on-every-axis;TRUE\r\n"
                             "clone-creation;FALSE\r\n"
                             "clone-download;FALSE\r\n"
                             "clone-defaults;FALSE\r\n"
                             "clone-version-line;FALSE\r\n"
                             "settings-download-on-trial;1\r\n"
                             "Axes-Per-Device;2\r\n"
                             "scan-stops-after;2\r\n"
                             "differing-answers-mixed;FALSE\r\n";

// Fields not set here, such as family, userVariables and optionsMenus, are compared at their
// defaults, so the file's empty or FALSE values for them must read as those defaults.
ControllerTraits orvanLike() {
    ControllerTraits t;
    t.dialect = CommandDialect::Orvan;
    t.speedBit = false;
    // The file's " 5" has a leading space and must still read as 5.
    t.stageDecimals = 5;
    t.powerUp = t.readOut = t.scaleFactors = t.multiAxisCalculator = false;
    t.windowOnEveryAxis = true;
    t.cloneCreation = t.cloneDownload = false;
    // The file gives 1 here, and it must read as true.
    t.settingsDownloadOnTrial = true;
    t.axesPerDevice = t.scanStopsAfter = 2;
    t.differingAnswersMixed = false;
    return t;
}

// The one trait line replaced (or, for an empty replacement, left out).
QByteArray withLine(const QByteArray &trait, const QByteArray &line) {
    // Splitting on LF leaves each line's CR at its end, so a replacement gets its CR back;
    // matching on the lower-cased line finds "Axes-Per-Device" as "axes-per-device". An emptied
    // line stays as a blank line.
    QList<QByteArray> lines = OrvanLike.split('\n');
    for (QByteArray &each : lines) {
        if (each.toLower().startsWith(trait + ';'))
            each = line.isEmpty() ? QByteArray() : line + '\r';
    }
    return lines.join('\n');
}

// The traits expected when the word contains tarvex and no usable file is found: defaults with the
// family named and four features switched on.
ControllerTraits tarvexFallback() {
    ControllerTraits t;
    t.family = "tarvex";
    t.optionsMenus = t.userVariables = t.cloneDefaults = t.cloneVersionLine = true;
    return t;
}
} // namespace

class TestControllerType : public QObject {
    Q_OBJECT
private slots:
    void readsTheTypeFolder_data();
    void readsTheTypeFolder();
    void derivedTraits();
};

// A null file is no file at all.
void TestControllerType::readsTheTypeFolder_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ControllerTraits>("traits");
    QTest::addColumn<QString>("problem"); // what the reason says; empty: none

    // The default traits, those of an undescribed type, expected whenever reading fails outside
    // the tarvex rule.
    const ControllerTraits unknown;
    QTest::newRow("valid") << "mytype" << OrvanLike << orvanLike() << "";
    QTest::newRow("valid file beats the tarvex rule")
        << "mytarvex" << OrvanLike << orvanLike() << "";
    // An empty word reads no file and is neither identified nor a problem.
    QTest::newRow("not in the list") << "" << QByteArray() << unknown << "";
    QTest::newRow("missing file") << "mytype" << QByteArray() << unknown
                                  << "mytype/traits.txt: No such file or directory";
    QTest::newRow("missing file, tarvex in the word")
        << "mytarvex" << QByteArray() << tarvexFallback() << "No such file or directory";
    QTest::newRow("garbled, tarvex in the word")
        << "mytarvex" << QByteArray("trait;value\n\x01\xff\xfe junk\n") << tarvexFallback()
        << "is not \"name;value\"";
    // QByteArray("") is empty but not null, so an empty traits.txt is written.
    QTest::newRow("empty file") << "mytype" << QByteArray("") << unknown << "empty file";
    // An empty file reports the missing traits in file order, starting with family, dialect and
    // speed-bit.
    QTest::newRow("header only") << "mytype" << QByteArray("trait;value\n") << unknown
                                 << "missing family, dialect, speed-bit";
    QTest::newRow("a trait missing")
        << "mytype" << withLine("power-up", "") << unknown << "missing power-up";
    QTest::newRow("unknown trait") << "mytype" << withLine("power-up", "colour;blue") << unknown
                                   << "line 11: no trait is called \"colour\"";
    QTest::newRow("trait twice") << "mytype" << OrvanLike + "dialect;standard\n"
                                 << unknown << "line 24: dialect is given twice";
    QTest::newRow("not a boolean")
        << "mytype" << withLine("speed-bit", "speed-bit;maybe") << unknown
        << "line 5: speed-bit must be TRUE or FALSE, not \"maybe\"";
    QTest::newRow("count out of range")
        << "mytype" << withLine("axes-per-device", "axes-per-device;0") << unknown
        << "line 21: axes-per-device must be a whole number from 1 to 16, not \"0\"";
    QTest::newRow("unknown dialect")
        << "mytype" << withLine("dialect", "dialect;klingon") << unknown
        << "line 4: dialect must be standard or orvan, not \"klingon\"";
}

// A type's traits come from its folder; whatever keeps them from being read
// leaves the traits of an undescribed type and says why.
void TestControllerType::readsTheTypeFolder() {
    QFETCH(QString, word);
    QFETCH(QByteArray, file);
    QFETCH(ControllerTraits, traits);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    // A null array means no folder and no file are made.
    if (!file.isNull()) {
        QDir(folder.path()).mkpath(word);
        QFile out(folder.filePath(word + "/traits.txt"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const ControllerType type = ReadControllerType(folder.path(), word);
    // Whether the type counts as identified depends only on the word, not on whether its traits
    // could be read.
    QCOMPARE(type.identified(), !word.isEmpty());
    QCOMPARE(type.shownWord(), word.isEmpty() ? QString("unknown") : word);
    QVERIFY(type.traits == traits);
    if (problem.isEmpty())
        QCOMPARE(type.traitsProblem, QString());
    else
        QVERIFY2(type.traitsProblem.contains(problem) &&
                     type.traitsProblem.startsWith(folder.filePath(word + "/traits.txt")),
                 qPrintable(type.traitsProblem));
}

void TestControllerType::derivedTraits() {
    const ControllerTraits orvan = orvanLike();
    // With two axes per device, 1 or 2 axes fit one device and 3 need two; the defaults give 3
    // devices for 3 axes.
    QCOMPARE(orvan.devicesOf(1), 1);
    QCOMPARE(orvan.devicesOf(2), 1);
    QCOMPARE(orvan.devicesOf(3), 2);
    QCOMPARE(ControllerTraits{}.devicesOf(3), 3);
    // The Orvan traits need the axis for the serial number and the defaults do not; only the
    // tarvex fallback clones per axis type.
    QVERIFY(orvan.serialNeedsAxis());
    QVERIFY(!ControllerTraits{}.serialNeedsAxis());
    QVERIFY(!ControllerTraits{}.clonesPerAxisType());
    QVERIFY(tarvexFallback().clonesPerAxisType());
}

TARVEX_TEST_GUILESS_MAIN(TestControllerType)
#include "tst_controllertype.moc"
