/*
 * Tests the list language helpers without a window. It covers how a raw line is normalized before
 * it is stored, how a list file is read and cut, and what the executor makes of each line. It also
 * covers how the cycle count is found, how editor text and save names become a list and a file
 * name, how the help tree is parsed from indented lines, and which list-window buttons are enabled
 * in each run state. Most tests are table-driven: each row feeds one pure function and compares
 * its result. Two helpers flatten results so that a whole list or tree compares as one value.
 */
#include "cmdlist/helptree.h"
#include "cmdlist/listbuttons.h"
#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "cmdlist/listsaving.h"
#include "testprogram.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Applies NormalizeListLine to each line, giving the stored form of a list read from a file.
QStringList normalized(const QStringList &lines) {
    QStringList out;
    for (const QString &line : lines)
        out << NormalizeListLine(line);
    return out;
}

// Flattens a help tree into one string: each node's text, then its children in parentheses,
// recursively. For example, Motion with children nm and nr reads "Motion(nm nr)".
QString texts(const QList<HelpNode> &nodes) {
    QStringList parts;
    for (const HelpNode &node : nodes)
        parts << (node.children.isEmpty() ? node.text
                                          : node.text + "(" + texts(node.children) + ")");
    return parts.join(' ');
}
} // namespace

class TestListLanguage : public QObject {
    Q_OBJECT
private slots:
    void normalizeLine_data();
    void normalizeLine();
    void fileWithCyclesLoads();
    void lineToSend_data();
    void lineToSend();
    void cycles_data();
    void cycles();
    void editorTextBecomesList();
    void hostileFileLoads();
    void saveNames_data();
    void saveNames();
    void helpTree();
    void helpTreeStopsAtTooDeepLine();
    void buttons_data();
    void buttons();
};

void TestListLanguage::normalizeLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stored");
    QTest::newRow("upper case") << "1 NM"
                                << "1 nm";
    QTest::newRow("blanks and controls trimmed") << " \t1 nm\r\x01"
                                                 << "1 nm";
    // A blank line is stored as a comment, not dropped, so the stored list keeps one entry per
    // line read.
    QTest::newRow("empty") << "   "
                           << "# Empty line";
    // Comments are only trimmed; their case, commas and runs of spaces stay as typed.
    QTest::newRow("comment untouched") << "#  Go   HOME, 1,5 "
                                       << "#  Go   HOME, 1,5";
    // A decimal comma becomes a point.
    QTest::newRow("comma") << "12,5 1 nr"
                           << "12.5 1 nr";
    // Runs of three or more spaces shrink to two.
    QTest::newRow("four spaces to two") << "1    nm"
                                        << "1  nm";
    QTest::newRow("three spaces to two") << "1   nm"
                                         << "1  nm";
    QTest::newRow("delay kept") << "delay 12"
                                << "delay 12";
    // Delay values are clamped to 0..99999. Anything above becomes 99999, and a negative or
    // unreadable value falls back to 1000: "delay -5" and "delay x" both become "delay 1000".
    QTest::newRow("delay negative") << "delay -5"
                                    << "delay 1000";
    QTest::newRow("delay unreadable") << "delay x"
                                      << "delay 1000";
    QTest::newRow("delay over the limit") << "DELAY 100000"
                                          << "delay 99999";
    QTest::newRow("delay at the limit") << "delay 99999"
                                        << "delay 99999";
    QTest::newRow("delay zero") << "delay 0"
                                << "delay 0";
    QTest::newRow("delay_ms over the limit") << "delay_ms 123456"
                                             << "delay_ms 99999";
    QTest::newRow("delay_ms negative") << "delay_ms -1"
                                       << "delay_ms 1000";
    QTest::newRow("delay_ms kept") << "Delay_MS 250"
                                   << "delay_ms 250";
    // The leading ';' of a no-wait line survives normalization; only the rest of the line is
    // lowered.
    QTest::newRow("no-wait kept") << ";1 NM"
                                  << ";1 nm";
    QTest::newRow("end marker") << ListEndMarker << "<<< ready >>>";
}

void TestListLanguage::normalizeLine() {
    QFETCH(QString, line);
    QFETCH(QString, stored);
    QCOMPARE(NormalizeListLine(line), stored);
}

// CRLF and LF endings both end a line, and the empty line between them is kept as the comment
// placeholder. ScanCycles, with default 1, then finds the file's count of 3. A missing file gives
// no result, not an empty list.
void TestListLanguage::fileWithCyclesLoads() {
    QTemporaryDir dir;
    const QString path = dir.filePath("four.sc2");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1 NM\r\n\r\n# cycles 3\ndelay_ms 200000\n");
    file.close();
    const auto read = ReadListFile(path);
    QVERIFY(read);
    // The end marker is appended before normalizing, as at the end of every stored list.
    const QStringList list = normalized(read->lines + QStringList{ListEndMarker});
    QCOMPARE(list, (QStringList{"1 nm", "# Empty line", "# cycles 3", "delay_ms 99999",
                                "<<< ready >>>"}));
    QCOMPARE(ScanCycles(list, 1), 3);
    QVERIFY(!ReadListFile(dir.filePath("missing.sc2")));
}

// What the executor shows in the history, whether it sends it, and whether it
// waits for the axes afterwards.
void TestListLanguage::lineToSend_data() {
    // shown tells whether LineToSend returns a line at all. sent and waits are the negations of
    // its local and noWait flags.
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("waits");
    QTest::newRow("command") << "12.5 1 nm" << true << "12.5 1 nm" << true << true;
    QTest::newRow("no-wait") << ";1 nm" << true << "1 nm" << true << false;
    QTest::newRow("no-wait with blank") << "; 2 nm" << true << "2 nm" << true << false;
    // A comment, or a command with '#' after it, gives nothing to show or send. waits is not
    // checked when nothing is returned.
    QTest::newRow("comment") << "# move" << false << "" << false << true;
    QTest::newRow("trailing comment") << "1 nm # go" << false << "" << false << true;
    // delay, delay_ms, pause and readpos appear in the history but are handled by the executor
    // itself, so they are local and never sent.
    QTest::newRow("delay") << "delay 3" << true << "delay 3" << false << true;
    QTest::newRow("delay_ms") << "delay_ms 30" << true << "delay_ms 30" << false << true;
    QTest::newRow("pause") << "pause" << true << "pause" << false << true;
    QTest::newRow("readpos") << "readpos 1" << true << "readpos 1" << false << true;
    // A command word containing readpos is also kept local, while nrandmove is sent and waited on
    // like any command.
    QTest::newRow("word inside a command")
        << "1 readposition" << true << "1 readposition" << false << true;
    QTest::newRow("random move") << "1 nrandmove" << true << "1 nrandmove" << true << true;
}

void TestListLanguage::lineToSend() {
    QFETCH(QString, raw);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    QFETCH(bool, waits);
    const auto line = LineToSend(raw);
    QCOMPARE(line.has_value(), shown);
    if (line) {
        QCOMPARE(line->text, text);
        QCOMPARE(!line->local, sent);
        QCOMPARE(!line->noWait, waits);
    }
}

void TestListLanguage::cycles_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    // ScanCycles returns its second argument, 7 here, when no line sets a count.
    QTest::newRow("none keeps the count") << QStringList{"1 nm"} << 7;
    QTest::newRow("one") << QStringList{"# cycles 5", "1 nm"} << 5;
    QTest::newRow("last wins") << QStringList{"# cycles 5", "# cycles 2"} << 2;
    QTest::newRow("capital letters, as a file keeps them") << QStringList{"# Cycles 4"} << 4;
    // An unreadable count gives 1, not the passed default of 7.
    QTest::newRow("unreadable") << QStringList{"# cycles many"} << 1;
    // Zero is returned as it is; the executor is what refuses a count below one.
    QTest::newRow("zero") << QStringList{"# cycles 0"} << 0;
    // The count is read from just past the nine characters of "# cycles ". A cycles comment that
    // does not start the line therefore reads as unreadable and gives 1.
    QTest::newRow("first nine characters dropped") << QStringList{"x # cycles 4"} << 1;
}

void TestListLanguage::cycles() {
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    QCOMPARE(ScanCycles(lines, 7), count);
}

// Blank editor lines are dropped, unlike blank lines in a file, and the end marker is appended as
// it is. The loop count is read without regard to case, the last cycles line wins, and a text with
// no cycles line leaves loops unchanged.
void TestListLanguage::editorTextBecomesList() {
    int loops = 4;
    const QStringList list =
        ListFromEditor({"  1 NM ", "", "# cycles 6", "# Cycles 5", "\t", "Pause"}, loops);
    QCOMPARE(list, (QStringList{"1 nm", "# cycles 6", "# Cycles 5", "pause", ListEndMarker}));
    QCOMPARE(loops, 5); // the editor reads the line in small letters; the last one wins
    ListFromEditor({"1 nm"}, loops);
    QCOMPARE(loops, 5);
}

// Outside input: a stray CR or NUL inside a line must not reach the wire as a
// second command, and huge files load quickly without a crash.
void TestListLanguage::hostileFileLoads() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.sc2");
    // The length 20 is given because the literal holds a NUL; without it, the byte array would end
    // at the NUL and lose the rest of the literal.
    QByteArray content("1 nm\r2 nr\n\x00\x03\xff\xfe 1 np\n", 20);
    // One line longer than any allowed line, then a million short lines.
    content += QByteArray(3 * 1024 * 1024, 'x') + '\n';
    for (int i = 0; i < 1000000; ++i)
        content += "1 np\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QElapsedTimer clock;
    clock.start();
    const auto read = ReadListFile(path);
    QVERIFY(read);
    // The lone CR joins its two commands into one line with a space between them. That leaves 3
    // lines before the million short ones, 1000003 in all.
    QCOMPARE(read->lines.size(), 1000003);
    QCOMPARE(read->lines[0], QString("1 nm 2 nr"));
    QVERIFY(!read->lines[1].contains(QChar(0)) && !read->lines[1].contains(QChar(3)));
    // The overlong line is cut to MaxListLineChars and counted once in cutLines.
    QCOMPARE(read->lines[2].size(), MaxListLineChars);
    QCOMPARE(read->cutLines, 1);
    // The time is only printed, not asserted, so a slow machine does not fail the test.
    qInfo() << "a million-line list read in" << clock.elapsed() << "ms";
}

// ProposedListName gives the file's base name without folder or extension. A dot in a folder does
// not count, and the name ends at its first dot, so "my.list.sc2" proposes "my". WithListExtension
// appends ".sc2" unless the name already ends in it in any letter case: "test.txt" becomes
// "test.txt.sc2", while "TEST.SC2" and "a.Sc2" are kept.
void TestListLanguage::saveNames_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "/home/u/sarol2/test.sc2"
                           << "test"
                           << "/d/test.txt"
                           << "/d/test.txt.sc2";
    QTest::newRow("dot in a folder") << "/home/u/a.b/test.sc2"
                                     << "test"
                                     << "/d/TEST.SC2"
                                     << "/d/TEST.SC2";
    QTest::newRow("no file yet") << ""
                                 << ""
                                 << "/d.x/list"
                                 << "/d.x/list.sc2";
    QTest::newRow("two dots") << "/s/my.list.sc2"
                              << "my"
                              << "/s/a.Sc2"
                              << "/s/a.Sc2";
}

void TestListLanguage::saveNames() {
    QFETCH(QString, current);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(ProposedListName(current), proposed);
    QCOMPARE(WithListExtension(chosen), written);
}

// A line indented by a tab or a space is a child of the line above it, and blank lines are
// skipped. Each level comes out sorted by text, with "b" still ahead of "B" when given in that
// order.
void TestListLanguage::helpTree() {
    const HelpTree tree = ParseHelpTree({"Status", "Motion", "\tnr", "\tnm", "", " Line"});
    QVERIFY(tree.error.isEmpty());
    QCOMPARE(texts(tree.roots), QString("Motion(Line nm nr) Status"));
    QCOMPARE(texts(ParseHelpTree({"b", "B", "a"}).roots), QString("a b B"));
}

// A line more than one level deeper than its parent stops parsing. The roots built so far are
// kept, the rest is dropped, and the error names the line counted from 1. An indented first line
// is an error too.
void TestListLanguage::helpTreeStopsAtTooDeepLine() {
    const HelpTree tree = ParseHelpTree({"Motion", "\tnm", "\t\t\tdeep", "Status"});
    QCOMPARE(texts(tree.roots), QString("Motion(nm)"));
    QVERIFY(tree.error.contains("Line 3"));
    QVERIFY(!ParseHelpTree({"\tfirst"}).error.isEmpty());

    // Each of these lines is only one level deeper than the one before, so the expected error
    // shows that nesting has a limit below a thousand levels.
    QStringList stairs;
    for (int depth = 0; depth < 1000; ++depth)
        stairs << QString(depth, ' ') + "x";
    QVERIFY(!ParseHelpTree(stairs).error.isEmpty());
}

void TestListLanguage::buttons_data() {
    QTest::addColumn<ListButtonInputs>("in");
    QTest::addColumn<QString>("enabled"); // close start pause top next bottom stop editing axis
    // Every row has four lines, the last at index 3 being the end marker, and two axes.
    auto in = [](bool running, bool paused, bool idle, bool random, int current, int selected) {
        ListButtonInputs i;
        i.running = running;
        i.paused = paused;
        i.allIdle = idle;
        i.onRandomMove = random;
        i.currentLine = current;
        i.selectedLine = selected;
        i.lineCount = 4;
        i.axisCount = 2;
        return i;
    };
    QTest::newRow("idle in the middle") << in(false, false, true, false, 1, 1) << "CS-TNB-EA";
    QTest::newRow("idle at the top") << in(false, false, true, false, 0, 0) << "CS--NB-EA";
    // On the end marker, Start, Next and Bottom are off, while Top stays on.
    QTest::newRow("idle on the end marker") << in(false, false, true, false, 3, 3) << "C--T---EA";
    // While axes still move, only Close, Start, the editing switch and the axis switch stay on.
    QTest::newRow("idle, axes moving") << in(false, false, false, false, 1, 1) << "CS-----EA";
    QTest::newRow("running") << in(true, false, false, false, 1, 1) << "--P---S--";
    // During a random move, Next stays on as the way to end the wait.
    QTest::newRow("running a random move") << in(true, false, true, true, 1, 1) << "----N-S--";
    QTest::newRow("paused") << in(true, true, true, false, 1, 1) << "-S----S--";
    // linkHeld, set after a stop whose loop has not yet ended, turns every button off.
    ListButtonInputs stopped = in(false, false, true, false, 3, 3);
    stopped.linkHeld = true;
    QTest::newRow("stopped, its loop not yet ended") << stopped << "---------";
}

void TestListLanguage::buttons() {
    QFETCH(ListButtonInputs, in);
    QFETCH(QString, enabled);
    const ListButtons b = ComputeListButtons(in);
    const bool states[] = {b.close,  b.start, b.pause,   b.top, b.next,
                           b.bottom, b.stop,  b.editing, b.axis};
    QString shown;
    // Each flag becomes its letter from "CSPTNBSEA", or '-' when it is off; the two S letters
    // stand for Start and Stop.
    for (int i = 0; i < 9; ++i)
        shown += states[i] ? QString("CSPTNBSEA")[i] : QChar('-');
    QCOMPARE(shown, enabled);

    // With a single axis the axis switch is off, whatever the row's other inputs.
    in.axisCount = 1;
    QVERIFY(!ComputeListButtons(in).axis);
}

TARVEX_TEST_GUILESS_MAIN(TestListLanguage)
#include "tst_listlanguage.moc"
