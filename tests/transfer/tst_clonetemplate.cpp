/*
 * Table-driven Qt tests for reading and writing clone templates. ParseCloneTemplate splits a
 * template's lines into a title part and a body and takes the version text from the title.
 * ParseCloneBodyLine breaks one body line into a section flag, a comment mark, a selector, a set
 * command and a query. SelectReplyWord picks one word of a controller reply by the selector's
 * fraction digit, and CollapseBlankPairs shortens runs of blanks. CloneHeaderLine and
 * CloneHeaderLines build the padded header. Each `_data` slot adds rows that the slot of the same
 * name reads with QFETCH or QTEST, so column names and types must match between the two.
 */
#include "testprogram.h"
#include "transfer/cloneheader.h"
#include "transfer/cloneline.h"
#include "transfer/clonetemplate.h"

#include <QTest>

// Each private slot is run by QTest as one test, and each `_data` slot is run first to feed rows
// to its partner.
class TestCloneTemplate : public QObject {
    Q_OBJECT
private slots:
    void templateBody_data();
    void templateBody();
    void bodyLineParts_data();
    void bodyLineParts();
    void replyWords_data();
    void replyWords();
    void blankPairs_data();
    void blankPairs();
    void headerLinesAre64Wide_data();
    void headerLinesAre64Wide();
    void headerOrder();
};

// The rows pin down how the body is found. Blank and whitespace-only lines are dropped. A "#"
// followed by blanks loses the blanks, so "#   $0.1" becomes "#$0.1". A banner on the very first
// line does not open the body, but a banner on a later line does. Banners after that point are
// kept as body lines.
void TestCloneTemplate::templateBody_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("version");

    const QString banner(64, '#');
    QTest::newRow("title part, then body")
        << QStringList{"",
                       banner,
                       "# Clone-Config-Version: 1.00",
                       banner,
                       "### Dynamics",
                       "",
                       "$0.1 % snv;% gnv",
                       "   ",
                       "#   $0.1 % setaxisno;% getaxisno"}
        << QStringList{"### Dynamics", "$0.1 % snv;% gnv", "#$0.1 % setaxisno;% getaxisno"}
        << "Clone-Config-Version: 1.00";
    // A banner on the first line followed by one parameter line gives an empty body, because no
    // later banner opens one.
    QTest::newRow("only the first line is a banner")
        << QStringList{banner, "$0.1 % snv;% gnv"} << QStringList{} << "";
    QTest::newRow("body opened by a later banner, later banners are body")
        << QStringList{"# title", "#####", "$0.1 % snv;% gnv", "#####"}
        << QStringList{"$0.1 % snv;% gnv", "#####"} << "";
    // Only the last version line counts, and its text is cut at a fixed width after the mark. With
    // no banner after the title, the body stays empty.
    QTest::newRow("last version line wins, cut after its mark's position + 28")
        << QStringList{"# Clone-Config-Version: 0.9",
                       "# Clone-Config-Version: 1.00 and words beyond the cut", "#####"}
        << QStringList{} << "Clone-Config-Version: 1.00 and";
    // Bytes outside printable text in the title part are skipped without harm, and a line of 1 MiB
    // in the body is kept whole.
    QTest::newRow("binary bytes and a megabyte line")
        << QStringList{"#####", QString::fromLatin1("\x01\x00\xff", 3), "#####",
                       QString(1 << 20, 'x')}
        << QStringList{QString(1 << 20, 'x')} << "";
}

void TestCloneTemplate::templateBody() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, body);
    QFETCH(QString, version);
    const CloneTemplate parsed = ParseCloneTemplate(lines);
    QCOMPARE(parsed.body, body);
    QCOMPARE(parsed.versionText, version);
}

// The rows show how a body line splits. The selector runs from "$" to the first blank. The set
// command runs from there up to ";" and keeps its leading blank. The query is everything after
// ";", even a lone blank or nothing at all.
void TestCloneTemplate::bodyLineParts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("section");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("setCommand");
    QTest::addColumn<QString>("query");

    QTest::newRow("parameter") << "$0.1 % snv;% gnv" << false << ""
                               << "0.1"
                               << " % snv"
                               << "% gnv";
    QTest::newRow("reuses the reply") << " $0.2 2 % setncalvel; " << false << ""
                                      << "0.2"
                                      << " 2 % setncalvel"
                                      << " ";
    QTest::newRow("empty query") << "$0.2 2 % setncalvel;" << false << ""
                                 << "0.2"
                                 << " 2 % setncalvel"
                                 << "";
    // A line starting with "#" is not a section. Its mark comes back as "# ", and the rest splits
    // as usual.
    QTest::newRow("comment line") << "#$0.1 % setaxisno;% getaxisno" << false << "# "
                                  << "0.1"
                                  << " % setaxisno"
                                  << "% getaxisno";
    // Without a "$", the first word is taken as the selector, and the set command is the whole
    // text before ";".
    QTest::newRow("no selector") << "snv % x;% gnv" << false << ""
                                 << "snv"
                                 << "snv % x"
                                 << "% gnv";
    // Without a ";", the whole line lands in the query and the other parts stay empty.
    QTest::newRow("no semicolon") << "$0.1 % snv" << false << ""
                                  << ""
                                  << ""
                                  << "$0.1 % snv";
    // Only "###" lines are sections, and they leave every other part empty.
    QTest::newRow("section") << "### Stage" << true << ""
                             << ""
                             << ""
                             << "";
}

void TestCloneTemplate::bodyLineParts() {
    QFETCH(QString, line);
    const CloneBodyLine parsed = ParseCloneBodyLine(line);
    QTEST(parsed.section, "section");
    QTEST(parsed.lineMark, "mark");
    QTEST(parsed.selector, "selector");
    QTEST(parsed.setCommand, "setCommand");
    QTEST(parsed.query, "query");
}

// The digit after the point chooses the word, counting from one, and the integer part is ignored.
// "0.0" returns the reply unchanged, blanks included. Asking past the last word, or reading an
// empty reply, still counts as valid and gives "". A selector that is empty or not a number gives
// no value at all.
void TestCloneTemplate::replyWords_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("word");

    QTest::newRow("first word") << "0.1"
                                << "10.0" << true << "10.0";
    QTest::newRow("second word") << "0.2"
                                 << " 0.5   0.25 " << true << "0.25";
    QTest::newRow("whole reply, untouched") << "0.0"
                                            << " 1  2 " << true << " 1  2 ";
    QTest::newRow("integer part ignored") << "1.2"
                                          << "a b c" << true << "b";
    QTest::newRow("fewer words") << "0.3"
                                 << "a b" << true << "";
    QTest::newRow("empty reply") << "0.1"
                                 << "" << true << "";
    QTest::newRow("word, not a number") << "snv"
                                        << "10.0" << false << "";
    QTest::newRow("no selector") << ""
                                 << "10.0" << false << "";
}

void TestCloneTemplate::replyWords() {
    QFETCH(QString, selector);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    QFETCH(QString, word);
    const auto selected = SelectReplyWord(selector, reply);
    QCOMPARE(selected.has_value(), valid);
    // The word is only compared when a value exists, because dereferencing an empty optional is
    // undefined.
    if (valid)
        QCOMPARE(*selected, word);
}

// Each pair of neighbouring blanks, taken from left to right, becomes one blank. So three blanks
// become two and four become two, and the same holds for blanks at either end of the line.
void TestCloneTemplate::blankPairs_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("collapsed");
    QTest::newRow("two") << "10.0  % snv"
                         << "10.0 % snv";
    QTest::newRow("three become two") << "a   b"
                                      << "a  b";
    QTest::newRow("four become two") << "a    b"
                                     << "a  b";
    QTest::newRow("edges") << "  a "
                           << " a ";
}

void TestCloneTemplate::blankPairs() {
    QFETCH(QString, line);
    QTEST(CollapseBlankPairs(line), "collapsed");
}

// The text is padded to 62 characters and then closed with " #". A text of 10 or 62 characters
// ends at width 64, while a text of 70 characters keeps its length and ends at width 72.
void TestCloneTemplate::headerLinesAre64Wide_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::newRow("short") << 10 << 64;
    QTest::newRow("exactly 62") << 62 << 64;
    QTest::newRow("70 keeps its length") << 70 << 72;
}

void TestCloneTemplate::headerLinesAre64Wide() {
    QFETCH(int, length);
    QFETCH(int, width);
    // The text starts with "#" so it looks like a header line, and its total length equals the
    // row's length.
    const QString text = '#' + QString(length - 1, 'x');
    const QString line = CloneHeaderLine(text);
    QCOMPARE(line.size(), width);
    QVERIFY(line.startsWith(text));
    QVERIFY(line.endsWith(" #"));
}

// Without comment, serial or options, the header has six lines: banner, create time, the version
// pair, type, scale factor and banner. The scale factor is printed with nine decimals.
void TestCloneTemplate::headerOrder() {
    CloneHeaderFacts facts;
    facts.createTime = "2026-01-02 03:04:05";
    facts.programVersion = "Version 0.28.00";
    facts.templateVersion = "Clone-Config-Version: 1.00";
    facts.type = "Tarvex2 2.14";
    facts.scaleFactor = 2;
    // The texts without their padding and closing " #".
    const auto texts = [](QStringList lines) {
        // chopped(2) removes the closing " #", and trimmed() removes the padding in front of it. A
        // banner line of all "#" therefore comes back as 62 "#".
        for (QString &line : lines)
            line = line.chopped(2).trimmed();
        return lines;
    };
    QStringList lines = CloneHeaderLines(facts);
    const QString banner(62, '#');
    QCOMPARE(texts(lines),
             (QStringList{banner, "# Create-time of the configuration: 2026-01-02 03:04:05",
                          "# Version 0.28.00,  Clone-Config-Version: 1.00",
                          "# Type of the SMC-Controller: Tarvex2 2.14",
                          "# Scale factor: 2.000000000", banner}));

    // Setting the comment, serial and options adds lines. The comment follows the version line,
    // the serial comes before the type, and the options come after it. mid(3, 4) takes exactly
    // these four lines.
    facts.comment = "x-axis";
    facts.serial = "52001";
    facts.options = "4";
    lines = CloneHeaderLines(facts);
    QCOMPARE(texts(lines).mid(3, 4),
             (QStringList{"# x-axis", "# Serialnumber of the SMC-Controller: 52001",
                          "# Type of the SMC-Controller: Tarvex2 2.14",
                          "# Options of the SMC-Controller: 4"}));
}

TARVEX_TEST_APPLESS_MAIN(TestCloneTemplate)
#include "tst_clonetemplate.moc"
