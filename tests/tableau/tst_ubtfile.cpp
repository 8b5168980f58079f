/*
 * Checks the user tableau file format end to end: SaveTableauFile and TableauLines write one block
 * per button, ParseTableau and ReadTableauFile read it back, and CompletedTableauName decides the
 * name that is saved. Each test builds a TableauButtons set, turns it into lines or a file, and
 * compares what comes back field by field or byte by byte. Tests that touch the disk work inside a
 * QTemporaryDir, so names like two.ubt and name.bak never meet between tests. ParseTableau returns
 * a count of buttons read and a list of error texts, and the badLines table pins both down for
 * spoiled, short, empty and binary input.
 */
#include "common/textfile.h"
#include "simprocess.h"
#include "tableau/ubtfile.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Button 2 of the format's own example: everything else undefined.
TableauButtons buttonTwoOnly() {
    // Value-initialised, so every other button keeps its defaults; button 2 gets only some fields,
    // and its other caption lines and its icon stay empty, which is why they are written as bare
    // three-space lines.
    TableauButtons buttons{};
    ButtonDef &b = buttons[2];
    b.command = "1 nm";
    b.caption1 = "A";
    b.hint = "go";
    b.axis = 1;
    b.visible = true;
    return buttons;
}

// Returns a marker instead of an empty array when the file cannot be opened, so a missing file
// never compares equal to an empty expected content.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A block of a defined button, ready to be spoiled line by line.
QStringList fullTableau() {
    // Every button gets a distinct command, the caption B<number> and an axis equal to its number,
    // so badLines can tell from the captions how far reading got, and from button 3's axis whether
    // its axis line was read.
    TableauButtons buttons{};
    for (int number = 1; number <= TableauButtonCount; ++number) {
        buttons[number].command = QString::number(number) + " nm";
        buttons[number].caption1 = "B" + QString::number(number);
        buttons[number].axis = number;
        buttons[number].visible = true;
    }
    return TableauLines(buttons);
}

// Line index of a field (1 command .. 8 visible) of button number.
int fieldLine(int number, int field) {
    // The START line sits at offset 0 of each block, so field 1 is one line below it; with blocks
    // of 11 lines, as the expected lines below lay them out, fieldLine(2, 5) is 11 + 5 = 16, which
    // is button 2's icon line.
    return (number - 1) * TableauBlockLines + field;
}
// Offsets within a block: the axis line comes seventh and the visible line eighth, after the
// command, caption, icon and hint lines.
constexpr int AxisField = 7;
constexpr int VisibleField = 8;
} // namespace

class TestUbtFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheFormatByteForByte();
    void readsItsOwnFileBack();
    void windowsSeparatorsInIconPaths();
    void controlCharactersInFieldsBecomeBlanks();
    void badLines_data();
    void badLines();
    void completedName_data();
    void completedName();
    void savingOverAnExistingNameKeepsTheBackup();
    void failedSaveReportsAndOverwritesNothing();
    void shippedExampleIsSound();
};

void TestUbtFile::writesTheFormatByteForByte() {
    QTemporaryDir dir;
    // A name without an extension gets .ubt appended, and the first save under a new name makes no
    // backup.
    const TableauSaving saving = SaveTableauFile(dir.filePath("two"), buttonTwoOnly());
    QVERIFY2(saving.ok, qPrintable(saving.error));
    QCOMPARE(saving.path, dir.filePath("two.ubt"));
    QVERIFY(saving.backup.isEmpty());

    const QByteArray content = contentOf(saving.path);
    // The file ends with the last END line followed by one empty line, so every block, the last
    // one included, is followed by a blank separator line.
    QCOMPARE(content.count('\n'), TableauFileLines);
    QVERIFY(content.endsWith(">>>\n\n"));
    // Splitting on newline gives one element per written line; block n starts at index (n - 1) *
    // 11, so button 2 covers indices 11 to 21 and button 9 covers indices 88 to 98.
    const QList<QByteArray> lines = content.split('\n');
    // Every field line carries a three-space lead, even an empty field; the axis is written as a
    // decimal number and visibility as TRUE.
    const QList<QByteArray> buttonTwo{"<<< USERBUTTON 2 START >>>",
                                      "   1 nm",
                                      "   A",
                                      "   ",
                                      "   ",
                                      "   ",
                                      "   go",
                                      "   1",
                                      "   TRUE",
                                      "<<< USERBUTTON 2 END >>>",
                                      ""};
    QCOMPARE(lines.mid(11, 11), buttonTwo); // lines 12 to 22
    // An undefined button still gets a full block, with axis 0 and FALSE instead of empty lines.
    const QList<QByteArray> undefinedNine{
        "<<< USERBUTTON 9 START >>>", "   ", "   ", "   ", "   ", "   ", "   ", "   0", "   FALSE",
        "<<< USERBUTTON 9 END >>>",   ""};
    QCOMPARE(lines.mid(88, 11), undefinedNine);
}

void TestUbtFile::readsItsOwnFileBack() {
    TableauButtons buttons = buttonTwoOnly();
    // Button 9 tries values that could trip a reader: an empty first caption under filled later
    // lines, an icon path with a slash, a comma inside the hint and an axis of 16.
    buttons[9] = {"-3 9 nr",          "", "line 2", "line 3", "usertableau/x.png",
                  "hint, with comma", 16, false};
    const TableauReading reading = ParseTableau(TableauLines(buttons));
    QVERIFY(reading.complete());
    QVERIFY(reading.errors.isEmpty());
    // Comparing whole TableauButtons checks that every field of every button, defined or not,
    // survives TableauLines followed by ParseTableau.
    QVERIFY(reading.buttons == buttons);
}

void TestUbtFile::windowsSeparatorsInIconPaths() {
    QStringList lines = TableauLines(buttonTwoOnly());
    // Reading turns the backslash on the icon line into a slash, but keeps the same character in a
    // command line as it was typed.
    lines[fieldLine(2, 5)] = "   usertableau\\pic.bmp";
    lines[fieldLine(2, 1)] = "   \\ stays in a command";
    const TableauReading reading = ParseTableau(lines);
    QCOMPARE(reading.buttons[2].iconFile, QString("usertableau/pic.bmp"));
    QCOMPARE(reading.buttons[2].command, QString("\\ stays in a command"));
}

// A command line ended by CR CR LF kept a CR that the next save lost, and that
// went to the wire as a second, empty line.
void TestUbtFile::controlCharactersInFieldsBecomeBlanks() {
    QTemporaryDir dir;
    // The file is built from TableauLines with LF endings, and then two lines are spoiled in
    // place. The command gets a stray CR before CR LF, and caption 1 gets NUL, a control byte, a
    // tab and DEL. The length 10 is given explicitly so that the embedded NUL is kept.
    QByteArray content = TableauLines(buttonTwoOnly()).join('\n').toUtf8() + '\n';
    content.replace("   1 nm\n", "   1 nm\r\r\n");
    content.replace("   A\n", QByteArray("   A\0\x03\tB\x7f\n", 10));
    QFile file(dir.filePath("odd.ubt"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    const auto reading = ReadTableauFile(file.fileName());
    QVERIFY(reading && reading->complete());
    // The stray CR becomes a trailing blank. In caption 1, NUL, 0x03 and DEL each become a blank
    // while the tab stays, giving A, two blanks, tab, B, blank.
    QCOMPARE(reading->buttons[2].command, QString("1 nm "));
    QCOMPARE(reading->buttons[2].caption1, QString("A  \tB "));
    // Saving and reading again gives the same buttons, so the blanks, not the control characters,
    // are what gets written.
    QVERIFY(SaveTableauFile(dir.filePath("saved"), reading->buttons).ok);
    QVERIFY(ReadTableauFile(dir.filePath("saved.ubt"))->buttons == reading->buttons);
}

void TestUbtFile::badLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("errors");
    // A 0 here means button 3's axis line was not read as a number, and a 3 means it was.
    QTest::addColumn<int>("axisOfThree"); // when read

    QStringList lines = fullTableau();
    // A non-numeric axis costs only that button's axis: the error names the button, and reading
    // goes on to the last button.
    lines[fieldLine(3, AxisField)] = "   three";
    QTest::newRow("bad axis line: reported, reading goes on")
        << lines << 9 << QStringList{"Error reading button no. 3"} << 0;

    lines = fullTableau();
    // Each bad axis line gives its own message, in button order.
    lines[fieldLine(4, AxisField)] = "   ";
    lines[fieldLine(6, AxisField)] = "   ";
    QTest::newRow("empty axis lines, one box each")
        << lines << 9 << QStringList{"Error reading button no. 4", "Error reading button no. 6"}
        << 3;

    lines = fullTableau();
    // A bad visible line stops reading. A count of 3 means buttons 1 to 3 were kept, and the
    // message quotes the value without its lead and trailing blank.
    lines[fieldLine(4, VisibleField)] = "   maybe ";
    QTest::newRow("bad visible line ends the reading")
        << lines << 3 << QStringList{"\"maybe\" is not a valid boolean."} << 3;

    lines = fullTableau();
    // When both the axis line and the visible line of one button are bad, only the boolean message
    // is expected, and reading stops before button 5, so the count is 4.
    lines[fieldLine(5, AxisField)] = "   x";
    lines[fieldLine(5, VisibleField)] = "   x";
    QTest::newRow("one box for a button bad twice")
        << lines << 4 << QStringList{"\"x\" is not a valid boolean."} << 3;

    lines = fullTableau();
    // The first three characters of a line are dropped without a check, so XXX1 reads as 1 and
    // ...false reads as false; 1 and 0 are accepted as booleans.
    lines[fieldLine(1, VisibleField)] = "XXX1";
    lines[fieldLine(2, VisibleField)] = "...false";
    lines[fieldLine(3, VisibleField)] = "   0";
    QTest::newRow("lead characters are not looked at; numbers are booleans")
        << lines << 9 << QStringList{} << 3;

    // Fifty lines hold buttons 1 to 4 (indices 0 to 43) and part of button 5, whose visible line
    // at index 52 is missing and reads as an empty value.
    QTest::newRow("short file") << fullTableau().mid(0, 50) << 4
                                << QStringList{"\"\" is not a valid boolean."} << 3;
    QTest::newRow("empty file") << QStringList{} << 0 << QStringList{"\"\" is not a valid boolean."}
                                << 0;

    // Thirteen bytes are given because of the embedded NUL. Each of the 99 lines is this same
    // line, and the expected quote is that line with its first three characters removed and the
    // rest trimmed.
    const QString binary = QString::fromUtf8(QByteArray("\x00\x01\xff\xfe\x7f garbage", 13));
    QTest::newRow("binary bytes") << QStringList(99, binary) << 0
                                  << QStringList{"\"" + binary.mid(3).trimmed() +
                                                 "\" is not a valid boolean."}
                                  << 0;

    lines = fullTableau();
    // The error quotes at most 80 characters of a value and marks the cut with an ellipsis
    // character (U+2026), however long the line is.
    lines[fieldLine(1, VisibleField)] = "   " + QString(2'000'000, 'y');
    QTest::newRow("a line of megabytes is quoted short")
        << lines << 0
        << QStringList{"\"" + QString(80, 'y') + QChar(0x2026) + "\" is not a valid boolean."} << 0;
}

void TestUbtFile::badLines() {
    QFETCH(QStringList, lines);
    const TableauReading reading = ParseTableau(lines);
    QTEST(reading.count, "count");
    QTEST(reading.errors, "errors");
    // Every button below the count must keep its caption, which proves that buttons read before a
    // fault are kept.
    for (int number = 1; number <= reading.count; ++number)
        QCOMPARE(reading.buttons[number].caption1, "B" + QString::number(number));
    // Button 3's axis is only checked when reading got that far.
    if (reading.count >= 3)
        QTEST(reading.buttons[3].axis, "axisOfThree");
}

void TestUbtFile::completedName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("completed");
    // .ubt is appended unless the chosen name already contains .ubt, either at the end or before
    // another suffix; other extensions such as .txt do not count.
    QTest::newRow("bare") << "/t/name"
                          << "/t/name.ubt";
    QTest::newRow("with extension") << "/t/name.ubt"
                                    << "/t/name.ubt";
    QTest::newRow("other extension") << "/t/name.txt"
                                     << "/t/name.txt.ubt";
    QTest::newRow("extension inside") << "/t/name.ubt.old"
                                      << "/t/name.ubt.old";
}

void TestUbtFile::completedName() {
    QFETCH(QString, chosen);
    QTEST(CompletedTableauName(chosen), "completed");
}

// The backup belongs to the file that is actually replaced: the name is
// completed before the old file is looked for.
void TestUbtFile::savingOverAnExistingNameKeepsTheBackup() {
    // The second save uses the bare name, so its backup must come from the completed name.ubt. The
    // third save uses the full name and must replace the earlier backup rather than add another
    // file.
    QTemporaryDir dir;
    const QString chosen = dir.filePath("name");
    TableauButtons first = buttonTwoOnly();
    TableauButtons second = first;
    second[2].caption1 = "second";
    TableauButtons third = first;
    third[2].caption1 = "third";

    QVERIFY(SaveTableauFile(chosen, first).ok);
    const QByteArray firstContent = contentOf(dir.filePath("name.ubt"));
    const TableauSaving again = SaveTableauFile(chosen, second);
    QVERIFY(again.ok);
    // The backup takes the base name with .bak and holds the bytes of the file that was replaced.
    QCOMPARE(again.backup, dir.filePath("name.bak"));
    QCOMPARE(contentOf(dir.filePath("name.bak")), firstContent);

    const QByteArray secondContent = contentOf(dir.filePath("name.ubt"));
    QVERIFY(SaveTableauFile(dir.filePath("name.ubt"), third).ok);
    QCOMPARE(contentOf(dir.filePath("name.bak")), secondContent);
    QCOMPARE(ReadTableauFile(dir.filePath("name.ubt"))->buttons[2].caption1, QString("third"));
    // Only two files remain after three saves, so each backup replaces the one before it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"name.bak", "name.ubt"}));
}

void TestUbtFile::failedSaveReportsAndOverwritesNothing() {
    QTemporaryDir dir;
    // A missing directory makes the save fail with an error that starts with the full path it
    // tried.
    const TableauSaving nowhere =
        SaveTableauFile(dir.filePath("missing/dir/name.ubt"), buttonTwoOnly());
    QVERIFY(!nowhere.ok);
    QVERIFY(nowhere.error.startsWith("Cannot write " + dir.filePath("missing/dir/name.ubt")));

    // A name that cannot be backed up is not overwritten either.
    QVERIFY(QDir(dir.path()).mkdir("folder.ubt"));
    // The target name exists as a directory, which cannot be backed up. The save must fail with
    // "Nothing was saved." and leave the directory in place.
    const TableauSaving noBackup = SaveTableauFile(dir.filePath("folder.ubt"), buttonTwoOnly());
    QVERIFY(!noBackup.ok);
    QVERIFY(noBackup.error.contains("Nothing was saved."));
    QVERIFY(QFileInfo(dir.filePath("folder.ubt")).isDir());
}

// The example reads whole, is written as the program writes tableaux, sends
// only words of its controllers' command table, and its pictures are there.
void TestUbtFile::shippedExampleIsSound() {
    // The files come from the source data directory, not from a temporary copy, so this checks
    // what ships.
    const QDir data(SourceDataDir());
    const QString path = data.filePath("usertableau/example.ubt");
    const auto reading = ReadTableauFile(path);
    QVERIFY(reading && reading->complete());
    QVERIFY(reading->errors.isEmpty());
    // The file on disk must equal TableauLines of what was read, LF endings and final newline
    // included, so the example is in the exact form the program writes.
    QCOMPARE(QString::fromUtf8(contentOf(path)), TableauLines(reading->buttons).join('\n') + '\n');

    const auto table = ReadTextLines(data.filePath("controller/tarvex-nt/sc2-cmds.txt"));
    QVERIFY(table);
    QSet<QString> known;
    // The first ;-separated column of each table line is taken lowercased, and the last word of
    // each command must be one of these words; a command word written in upper case would not
    // match.
    for (const QString &line : *table)
        known << line.section(';', 0, 0).toLower();
    int pictures = 0;
    for (int number = 1; number <= TableauButtonCount; ++number) {
        const ButtonDef &b = reading->buttons[number];
        if (!b.command.isEmpty())
            QVERIFY2(known.contains(b.command.section(' ', -1)), qPrintable(b.command));
        if (!b.iconFile.isEmpty()) {
            QVERIFY2(!QImage(data.filePath(b.iconFile)).isNull(), qPrintable(b.iconFile));
            ++pictures;
        }
    }
    // Exactly eight buttons name an icon, and each icon must load as an image.
    QCOMPARE(pictures, 8);
}

TARVEX_TEST_GUILESS_MAIN(TestUbtFile)
#include "tst_ubtfile.moc"
