/*
 * Checks how link/ picks a controller from its identification reply and how it parses the command
 * table. Controller rows put an eight-line ControllerList and a FailPort setting on TestLink(),
 * call LookupController with a reply, then read the type, directory and poll interval back from
 * Link. Command rows pass one fixed table and the same text to FindCommand, OffersCommand and
 * ReplyLinesOf.
 */
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QTest>

// Registers the enum with Qt's meta-type system so it can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(CommandEntry::Field)

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkState(); }

    void controller_data();
    void controller();
    void typeNamesAndChoice();
    void command_data();
    void command();
};

void TestLookup::controller_data() {
    QTest::addColumn<bool>("failPort");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<int>("poll");

    // The first word of the reply is compared with the list's first field. The second field
    // becomes both the shown type and the directory, and the third becomes the poll interval.
    // 'TARVEX2 2.14' matches 'tarvex2' regardless of case, and the version after the space is not
    // part of the match.
    QTest::newRow("exact word") << false << "tarvex" << true << "tarvex"
                                << "tarvex" << 125;
    QTest::newRow("upper case with version") << false << "TARVEX2 2.14" << true << "tarvex-nt"
                                             << "tarvex-nt" << 125;
    // 'orvan;orvan;200' gives 200, but 'slowpoke;slow;5' leaves the interval at 125, so a lookup
    // takes the listed cycle time only above 10.
    QTest::newRow("cycle time above 10 taken") << false << "orvan" << true << "orvan"
                                               << "orvan" << 200;
    QTest::newRow("cycle time 5 ignored") << false << "slowpoke" << true << "slow"
                                          << "slow" << 125;
    // 'bare;' counts as found, yet the type stays unknown and the directory empty because its type
    // field is blank.
    QTest::newRow("two fields: type stays unknown") << false << "bare" << true << "unknown"
                                                    << "" << 125;
    QTest::newRow("long tail after the version stays")
        << false << "tarvex 1234567890123456789012345xyz" << false << "unknown"
        << "" << 125;
    // With FailPort set, leading control characters before the word are skipped. In 'xx tarvex'
    // the word sits where the version is read, so nothing matches.
    QTest::newRow("buggy port: word after line noise")
        << true << "\x7f\x01tarvex 1.0" << true << "tarvex"
        << "tarvex" << 125;
    QTest::newRow("buggy port: word cut off as version")
        << true << "xx tarvex" << false << "unknown"
        << "" << 125;
    QTest::newRow("buggy port: word first") << true << "tarvex2" << true << "tarvex-nt"
                                            << "tarvex-nt" << 125;
    QTest::newRow("no match") << false << "mystery 9" << false << "unknown"
                              << "" << 125;
    // The list's empty line and its '# a comment' line are passed over, so 'Tarvex 1.0' still
    // reaches the tarvex entry.
    QTest::newRow("buggy port: blank and comment lines match nothing")
        << true << "Tarvex 1.0" << true << "tarvex"
        << "tarvex" << 125;
    // An empty reply must not match the list's empty line, and 100000 characters of U+00FF must
    // match nothing and leave the defaults.
    QTest::newRow("empty reply matches no blank line") << false << "" << false << "unknown"
                                                       << "" << 125;
    QTest::newRow("huge binary reply")
        << false << QString(100000, QChar(0xff)) << false << "unknown"
        << "" << 125;
}

void TestLookup::controller() {
    QFETCH(bool, failPort);
    QFETCH(QString, reply);
    QFETCH(bool, found);
    QFETCH(QString, type);
    QFETCH(QString, dir);
    QFETCH(int, poll);
    // Starts from a default ControllerType, which is expected to show 'unknown' when no entry
    // matches.
    TestLink().Controller = ControllerType{};
    TestLink().ControllerList = {"",
                                 "# a comment",
                                 "tarvex;tarvex;125",
                                 "tarvex2;tarvex-nt;125",
                                 "orvan;orvan;200",
                                 "slowpoke;slow;5",
                                 "bare;",
                                 "twofield;sometype"};
    TestLink().FailPort = failPort;
    QCOMPARE(LookupController(reply), found);
    QCOMPARE(Link.Controller.shownWord(), type);
    QCOMPARE(Link.ControllerDir, dir);
    QCOMPARE(Link.PollInterval, poll);
}

void TestLookup::typeNamesAndChoice() {
    TestLink().ControllerList = {"tarvex;tarvex;125",     "",
                                 "tarvex2;tarvex-nt;125", "# comment",
                                 "tarvex3;tarvex;90",     "slowpoke;slow;5",
                                 "odd;weird;fast",        "twofield;bare"};
    // Blank and '#' lines are dropped, and 'tarvex' from 'tarvex3;tarvex;90' is not repeated, so
    // each name comes out once, in list order.
    QCOMPARE(ControllerTypeNames(Link.ControllerList),
             (QStringList{"tarvex", "tarvex-nt", "slow", "weird", "bare"}));
    // Choosing by type takes the listed interval even when it is below 10, unlike
    // LookupController. The next choice, whose interval field is 'fast', falls back to 125 instead
    // of keeping the 5.
    ChooseControllerType("slow");
    QCOMPARE(Link.Controller.shownWord(), QString("slow"));
    QCOMPARE(Link.ControllerDir, QString("slow"));
    QCOMPARE(Link.PollInterval, 5);
    ChooseControllerType("weird");
    QCOMPARE(Link.PollInterval, 125);
    ChooseControllerType("bare");
    QCOMPARE(Link.Controller.shownWord(), QString("bare"));
    QCOMPARE(Link.ControllerDir, QString("bare"));
    QCOMPARE(Link.PollInterval, 125);
}

void TestLookup::command_data() {
    using Field = CommandEntry::Field;
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Field>("faulty");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("replyLines");
    QTest::addColumn<int>("waitTime");
    QTest::addColumn<bool>("flag");

    // The key is the last word of the text, compared without case, so 'NM' finds 'nm'; a 'TRUE'
    // flag field reads as true.
    QTest::newRow("last word, any case")
        << "12.5 1 NM" << true << true << Field::None << "nm" << 0 << 0 << true;
    QTest::newRow("table's case kept")
        << "1 getPitch" << true << true << Field::None << "GetPitch" << 1 << 0 << false;
    // Leading, trailing and repeated spaces around the words are ignored; the third field gives
    // the wait time of 3.
    QTest::newRow("wait time") << " 2   nreset  " << true << true << Field::None << "nreset" << 0
                               << 3 << true;
    // 'np' finds the 'np' line even though 'npos' comes first, so a key must match the whole word.
    QTest::newRow("prefix of a longer name is not it")
        << "1 np" << true << true << Field::None << "np" << 1 << 0 << true;
    QTest::newRow("unknown word") << "1 fly" << false << false << Field::None << "" << 0 << 0
                                  << false;
    // A faulty field keeps what came before it; the flag of such a line is never read.
    QTest::newRow("count not a number")
        << "1 broken" << true << false << Field::ReplyLines << "broken" << 0 << 0 << false;
    QTest::newRow("wait not a number after a good count")
        << "1 slow" << true << false << Field::WaitTime << "slow" << 1 << 0 << false;
    QTest::newRow("empty text field")
        << "notext" << true << false << Field::Text << "notext" << 1 << 2 << false;
    // Empty text matches only the nameless last line. Its empty key is reported as the faulty
    // field, and the line's reply count of 1 is not read.
    QTest::newRow("empty line: only a nameless line has it")
        << "" << true << false << Field::Key << "" << 0 << 0 << false;
    // The flag is true only for 'true' closed by ';'. A missing closing ';' or a value such as
    // 'yes' reads false, while the command is still offered.
    QTest::newRow("flag without closing ;")
        << "open" << true << true << Field::None << "open" << 1 << 0 << false;
    QTest::newRow("flag other than true")
        << "1 word" << true << true << Field::None << "word" << 1 << 0 << false;
}

void TestLookup::command() {
    QFETCH(QString, text);
    QFETCH(bool, matched);
    QFETCH(bool, found);
    QFETCH(CommandEntry::Field, faulty);
    QFETCH(QString, key);
    QFETCH(int, replyLines);
    QFETCH(int, waitTime);
    QFETCH(bool, flag);
    const QStringList table = {
        "npos;1;0;0-0;true;",      "np;1;0;0-0;true;",     "nm;0;0;-1000-1000;TRUE;",
        "GetPitch;1;0;0-0;false;", "nreset;0;3;0-0;true;", "broken;x;0;0-0;true;",
        "slow;1;x;0-0;true;",      "notext;1;2;;true;",    "open;1;0;0-0;true",
        "word;1;0;0-0;yes;",       ";1;0;0-0;true;"};
    // ReplyLinesOf is held to the same count as the parsed entry, which is 0 when nothing matched.
    const std::optional<CommandEntry> entry = FindCommand(table, text);
    QCOMPARE(entry.has_value(), matched);
    QCOMPARE(OffersCommand(table, text), found);
    QCOMPARE(ReplyLinesOf(table, text), replyLines);
    const CommandEntry read = entry.value_or(CommandEntry{});
    QCOMPARE(read.faulty, faulty);
    QCOMPARE(read.key, key);
    QCOMPARE(read.replyLines, replyLines);
    QCOMPARE(read.waitTime, waitTime);
    QCOMPARE(read.flag, flag);
}

TARVEX_TEST_APPLESS_MAIN(TestLookup)
#include "tst_lookup.moc"
