/*
 * Checks the plain comparison of a clone file with values read from the axis, with no link
 * involved. values() runs SameCloneValue over pairs of value texts. pairing() hands
 * CompareCloneValues a clone file, a template and a live listing. It checks that four set commands
 * were compared, then flattens each reported difference into one string: the 1-based file line,
 * the command with spaces as underscores, the file value and the live value, with '-' for a side
 * that has none.
 */
#include "testprogram.h"
#include "transfer/clonecompare.h"

#include <QTest>

// A clone file against the live values, paired by the set command each
// template line fills; no link needed.
class TestCloneCompare : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void pairing_data();
    void pairing();
};

// Numbers compare by value, so 10 matches 10.000000, and this holds word by word, as in -50 50. A
// missing word is a difference, and so is a text word spelled differently, such as on against ON.
void TestCloneCompare::values_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("as written") << "10.000000"
                                << "10.000000" << true;
    QTest::newRow("numbers by value") << "10"
                                      << "10.000000" << true;
    QTest::newRow("another number") << "10.000000"
                                    << "25.500000" << false;
    QTest::newRow("two words") << "-50.000000 50.000000"
                               << "-50 50" << true;
    QTest::newRow("a word fewer") << "-50 50"
                                  << "-50" << false;
    QTest::newRow("words by text") << "on"
                                   << "ON" << false;
}

void TestCloneCompare::values() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SameCloneValue(a, b), same);
}

namespace {
// Four set commands here take part in the comparison: snv, setinilimit and setncalvel at index 1
// and 2. The setaxisno line is written as a comment and is not among the compared four.
const QStringList Template{"### Dynamics",         "#$0.1 % setaxisno;% getaxisno",
                           "$0.1 % snv;% gnv",     "$0.1 1 % setncalvel;% getncalvel",
                           "$0.2 2 % setncalvel;", "$0.0 % setinilimit;% getinilimit"};
// The live comment line names axis 2 while the first clone row names axis 1, and that row still
// expects no difference, so comment lines are not compared.
const QStringList Live{"### Dynamics",       "#2 % setaxisno",     "10.000000 % snv",
                       "0.5 1 % setncalvel", "1.5 2 % setncalvel", "-50 50 % setinilimit"};

QStringList file(const QStringList &body) {
    return QStringList{QString(64, '#'), "# Type of the SMC-Controller: Tarvex2 2.14 #",
                       QString(64, '#')} +
           body;
}
} // namespace

void TestCloneCompare::pairing_data() {
    QTest::addColumn<QStringList>("clone");
    QTest::addColumn<QStringList>("differences"); // "line command file live", "-" for none
    QTest::newRow("the same values")
        << file({"### Dynamics", "#1 % setaxisno", "10 % snv", "0.5 1 % setncalvel",
                 "1.5 2 % setncalvel", "-50.000000 50.000000 % setinilimit"})
        << QStringList{};
    QTest::newRow("one value changed")
        << file({"10 % snv", "0.7 1 % setncalvel", "1.5 2 % setncalvel", "-50 50 % setinilimit"})
        << QStringList{"5 1_%_setncalvel 0.7 0.5"};
    QTest::newRow("a value marked in error, and one the template lost")
        << file({"# ERROR 10 % snv", "0.5 1 % setncalvel", "1.5 2 % setncalvel",
                 "-50 50 % setinilimit", "3 % setpitch"})
        << QStringList{"0 %_snv - 10.000000", "8 3_%_setpitch 3 % setpitch -"};
}

// Lines pair by their set command, so the order of the file and comment lines
// in it do not matter; a value on one side only is a difference too.
void TestCloneCompare::pairing() {
    QFETCH(QStringList, clone);
    QFETCH(QStringList, differences);
    const CloneComparison comparison = CompareCloneValues(clone, Template, Live);
    QCOMPARE(comparison.compared, 4);
    QStringList found;
    for (const CloneValueDifference &difference : comparison.differences)
        found << QStringList{QString::number(difference.fileLine),
                             QString(difference.command).replace(' ', '_'),
                             difference.fileValue.value_or("-"), difference.liveValue.value_or("-")}
                     .join(' ');
    QCOMPARE(found, differences);
}

TARVEX_TEST_GUILESS_MAIN(TestCloneCompare)
#include "tst_clonecompare.moc"
