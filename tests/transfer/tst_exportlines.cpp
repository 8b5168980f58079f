/*
 * Checks the pure text functions behind settings export, read-out and download, with one
 * data-driven table per function. Each row feeds in a template or command-table line and compares
 * the result with the expected text, so each row records one rule of the format. readList replaces
 * the global CommandTable for every row. exportLine and fileNames call their functions with axis 2
 * and a fixed link serial, so the expected strings build in those numbers.
 */
#include "link/commandtable.h"
#include "linkfixture.h"
#include "testprogram.h"
#include "transfer/exportline.h"
#include "transfer/readlist.h"
#include "transfer/readout.h"
#include "transfer/settingsdownload.h"

#include <QTest>

class TestExportLines : public QObject {
    Q_OBJECT
private slots:
    void readList_data();
    void readList();
    void exportLine_data();
    void exportLine();
    void badReplyMarks();
    void settingsCommandLines_data();
    void settingsCommandLines();
    void fileNames_data();
    void fileNames();
};

void TestExportLines::readList_data() {
    // Table lines split on ';'. A second field of 0 drops the command ("no reply"). The fourth
    // field holds the parameter range or list, and a false fifth field gives an entry without '#'
    // ("not for an axis").
    QTest::addColumn<QString>("tableLine");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("no parameter") << "nidentify;1;0;0-0;true;" << QStringList{" # nidentify"};
    QTest::newRow("not for an axis") << "ge;1;0;0-0;false;" << QStringList{" ge"};
    // getaxisno is left out of the list even though its fields match the "no parameter" row.
    QTest::newRow("axis number left out") << "getaxisno;1;0;0-0;true;" << QStringList{};
    QTest::newRow("range") << "getuv;1;0;1-3;true;"
                           << QStringList{"1 # getuv", "2 # getuv", "3 # getuv"};
    QTest::newRow("list, comma at the end")
        << "getsp;1;0;1,2,5,;true;" << QStringList{"1 # getsp", "2 # getsp", "5 # getsp"};
    // Only the numeric words of a list become entries; "a" is skipped without losing the rest of
    // the line.
    QTest::newRow("list, a word skipped") << "x;1;0;1,a,3;true;" << QStringList{"1 # x", "3 # x"};
    QTest::newRow("text") << "y;1;0;text;true;" << QStringList{};
    QTest::newRow("falling range") << "z;1;0;3-1;true;" << QStringList{};
    // A range past the highest axis number is cut there, however far it reaches.
    QStringList toHighestAxis;
    // The expected entries are 14 to 16. The range end 2147483647 is the largest int, so the range
    // has to be cut without its count overflowing.
    for (int parameter = 14; parameter <= 16; ++parameter)
        toHighestAxis << QString::number(parameter) + " # getuv";
    QTest::newRow("range past the axes") << "getuv;1;0;14-2147483647;true;" << toHighestAxis;
    QTest::newRow("range above the axes") << "getuv;1;0;17-20;true;" << QStringList{};
    QTest::newRow("no reply") << "nm;0;0;0-0;true;" << QStringList{};
}

void TestExportLines::readList() {
    QFETCH(QString, tableLine);
    QFETCH(QStringList, entries);
    // The fixed "np" row goes first, so every expected list starts with " # np". This also shows
    // that entries keep table order.
    CommandTable = {"np;1;0;0-0;true;", tableLine};
    QCOMPARE(BuildReadList(CommandTable), QStringList{" # np"} + entries);
}

void TestExportLines::exportLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("output");

    // In these rows, "{...}" holds the query with '#' replaced by the axis (2 here), and "&N"
    // picks word N of the reply, with "&0" taking the whole reply. The braces and the mark are
    // replaced by that text, and the rest of the line is copied.
    QTest::newRow("word 1") << "{# gnv}&1 % snv"
                            << "12.5"
                            << "2 gnv"
                            << "12.5 % snv";
    QTest::newRow("heading") << "[Velocity]"
                             << ""
                             << ""
                             << "Velocity";
    QTest::newRow("settings for axis") << "[Settings for Axis]"
                                       << ""
                                       << ""
                                       << "Settings for Axis  Current axis-No.: 2";
    QTest::newRow("whole reply") << "Controller: {# nidentify}&0"
                                 << "Tarvex2 2.14"
                                 << "2 nidentify"
                                 << "Controller: Tarvex2 2.14";
    QTest::newRow("word 2") << "{# getsw}&2 1 % setsw"
                            << "0 1"
                            << "2 getsw"
                            << "1 1 % setsw";
    // The reply "0 2" has only two words, so &5 falls back to the last word, 2.
    QTest::newRow("fewer words: the last") << "{# getsw}&5 1 % setsw"
                                           << "0 2"
                                           << "2 getsw"
                                           << "2 1 % setsw";
    // A number written before '#' stays in front of the axis, which gives "7 2 getsp".
    QTest::newRow("parameter before the axis") << "{7 # getsp}&1 7 % setsp"
                                               << "90.0"
                                               << "7 2 getsp"
                                               << "90.0 7 % setsp";
    QTest::newRow("no mark: reply first") << "{# gnv} % snv"
                                          << "12.5"
                                          << "2 gnv"
                                          << "12.5 % snv";
    // An unanswered query's "###" is copied into the line as it is; the settingsCommandLines "no
    // value" row shows that such a line is not sent.
    QTest::newRow("no reply") << "{# gnv}&1 % snv"
                              << "###"
                              << "2 gnv"
                              << "### % snv";
    // Brackets are dropped even in a comment line, while a '&' outside braces and the trailing
    // blank are kept.
    QTest::newRow("comment copied") << "# Tom & Jerry [x] "
                                    << ""
                                    << ""
                                    << "# Tom & Jerry x ";
}

void TestExportLines::exportLine() {
    QFETCH(QString, line);
    QFETCH(QString, reply);
    QFETCH(QString, query);
    // asked stays empty when the line holds no query, which is what the heading and comment rows
    // expect.
    QString asked;
    const ExportedLine exported = ProcessExportLine(line, 2, [&](const QString &sent) {
        asked = sent;
        return reply;
    });
    QCOMPARE(asked, query);
    QTEST(exported.text, "output");
    // Only a getserialno query fills serialNumber, as the second call with axis 1 shows.
    QVERIFY(exported.serialNumber.isEmpty());

    const ExportedLine serial = ProcessExportLine("Serialnumber: {# getserialno}&0", 1,
                                                  [](const QString &) { return QString("1234"); });
    QCOMPARE(serial.text, QString("Serialnumber: 1234"));
    QCOMPARE(serial.serialNumber, QString("1234"));
}

void TestExportLines::badReplyMarks() {
    // FindBadReplyMark returns the index of the first line whose reply mark has no digits, whether
    // a letter or nothing follows it. A bare '&' in plain text passes.
    QCOMPARE(FindBadReplyMark({"[Velocity]", "{# gnv}&1 % snv", "Tom & Jerry"}), std::nullopt);
    QCOMPARE(FindBadReplyMark({"[Velocity]", "{# gnv}&x % snv"}), std::optional<int>(1));
    QCOMPARE(FindBadReplyMark({"{# gnv}&"}), std::optional<int>(0));
}

void TestExportLines::settingsCommandLines_data() {
    QTest::addColumn<QString>("line");
    // An empty "sent" value means not sent.
    QTest::addColumn<QString>("sent"); // empty: not sent
    // '%' becomes the axis argument "3", and the blanks around the line are trimmed.
    QTest::newRow("command") << "12.5 % snv"
                             << "12.5 3 snv";
    QTest::newRow("blanks around") << "  12.5 % snv  "
                                   << "12.5 3 snv";
    QTest::newRow("minus") << "-10.0 110.0 % setinilimit"
                           << "-10.0 110.0 3 setinilimit";
    QTest::newRow("plus") << "+1 % setmotiondir"
                          << "+1 3 setmotiondir";
    QTest::newRow("point") << ".5 % sna"
                           << ".5 3 sna";
    QTest::newRow("quote") << "\"text\" % settext"
                           << "\"text\" 3 settext";
    // Only lines starting with a digit, sign, point or quote are sent. "###" or a '#' before the
    // '%' still keeps a numeric line back.
    QTest::newRow("heading") << "Velocity"
                             << "";
    QTest::newRow("comment") << "# comment"
                             << "";
    QTest::newRow("no value") << "### % snv"
                              << "";
    QTest::newRow("# inside") << "1 # x % snv"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestExportLines::settingsCommandLines() {
    QFETCH(QString, line);
    QFETCH(QString, sent);
    // SettingsCommandLine returns nullopt for a line it will not send, and value_or turns that
    // into the empty expected text.
    QCOMPARE(SettingsCommandLine(line, "3").value_or(QString()), sent);
}

void TestExportLines::fileNames_data() {
    QTest::addColumn<QString>("typeWord");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("exportName");
    QTest::addColumn<QString>("readOutName");

    // ExportFileSerial pads a short serial to eight digits with zeros, so "1234" becomes
    // "00001234". A nine-digit serial stays as it is.
    QTest::newRow("tarvex") << "tarvex"
                            << "1234"
                            << "00001234"
                            << "00001234";
    QTest::newRow("long serial") << "tarvex-nt"
                                 << "123456789"
                                 << "123456789"
                                 << "123456789";
    // For orvan the read-out name gains "-AxisNo-2", while the export name does not.
    QTest::newRow("orvan") << "orvan"
                           << "7300"
                           << "00007300"
                           << "00007300-AxisNo-2";
    // For dravik and kalvion the reply 1801 is ignored. Both names come from the link serial 66001
    // and axis 2, and only the read-out name is padded.
    QTest::newRow("dravik") << "dravik"
                            << "1801"
                            << "66001_Axis2"
                            << "00066001-AxisNo-2";
    QTest::newRow("kalvion") << "kalvion"
                             << "1801"
                             << "66001_Axis2"
                             << "00066001-AxisNo-2";
}

void TestExportLines::fileNames() {
    QFETCH(QString, typeWord);
    QFETCH(QString, reply);
    const ControllerTraits type = ShippedTraits(typeWord);
    const QString linkSerial = "66001";
    QTEST(ExportFileSerial(reply, type, linkSerial, 2), "exportName");
    // These lines mimic the read-out listing: ReadOutSerial takes the reply from the line after "
    // 2 getserialno", indented three blanks.
    const QStringList shown{"Tarvex-Term internal scalefactor:",
                            "   1.0000000000",
                            " 2 getserialno",
                            "   " + reply,
                            " 2 gnv",
                            "   10.0"};
    QTEST(ReadOutSerial(shown, type, linkSerial, 2), "readOutName");
    if (!type.serialNumberAtConnect) {
        // Keeping only the first three lines drops the reply line, so the name starts with eight
        // zeros.
        QCOMPARE(ReadOutSerial(shown.mid(0, 3), type, linkSerial, 2).left(8), QString(8, '0'));
        // A serial number that went unanswered names no file.
        QStringList unanswered = shown;
        unanswered[3] = "   ### no answer";
        QCOMPARE(ReadOutSerial(unanswered, type, linkSerial, 2).left(8), QString(8, '0'));
    }
}

TARVEX_TEST_APPLESS_MAIN(TestExportLines)
#include "tst_exportlines.moc"
