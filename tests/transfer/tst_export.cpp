/*
 * GUI-level tests of settings export, download and read-out. They drive the main window's menu
 * actions against either a simulated axis (SimWindows) or a scripted peer (PeerWindows). They
 * check the exact lines that reach the peer, the messages collected in `f.said`, the files
 * written, and that the polling timer Timer1 runs again afterwards. Modal dialogs block the call
 * that opens them, so WhenModalShows, WhenShown and WhenTrue run the test's steps from inside
 * those loops. SettingsHead is the head of a file made from the axis CleanAxis plays. Identity is
 * what every download asks before it sends.
 */
#include "common/textfile.h"
#include "link/commandtable.h"
#include "link/debuglog.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "transfer/readlist.h"
#include "transfer/u_export_cfg.h"
#include "transfer/u_transferprogress.h"
#include "transferfixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
// An unreadable or missing file gives an empty list, so comparisons against it fail instead of
// dereferencing an empty optional.
QStringList Lines(const QString &path) {
    return ReadTextLines(path).value_or(QStringList{});
}

// Opens the read-out from the menu and runs the step in it; the step closes it
// or leaves that to the dialog.
void InReadOut(const std::function<void()> &step) {
    // mi_readcfgClick blocks while the read-out dialog is modal, so the step runs once the dialog
    // shows. If the step leaves the dialog open, clicking Close ends its loop so that
    // mi_readcfgClick can return.
    const auto run = WhenModalShows([step] {
        step();
        if (f_export->isVisible())
            f_export->btn_close->click();
    });
    f_main->mi_readcfgClick();
}

// The lines the read-out dialog currently lists, with commands and replies in the order they were
// shown.
QStringList Shown() {
    return f_export->ResultLines();
}

// The head of a settings file exported from the axis CleanAxis plays.
const QByteArray SettingsHead = "# TarvexTerm settings export\n"
                                "Settings for Axis  Current axis-No.: 1\n"
                                "Controller: Tarvex2 2.14\n"
                                "Serialnumber: 52001\n";
// Who the axis is, asked before a download sends anything.
const QList<QByteArray> Identity{"1 nidentify", "1 getserialno"};
} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void exportKeepsThePreviousFile();
    void exportWithoutAUsableTemplate_data();
    void exportWithoutAUsableTemplate();
    void exportWithoutASerialProposesNoMark_data();
    void exportWithoutASerialProposesNoMark();
    void downloadSendsCommandLinesOnly();
    void downloadReportsLinesLeavingAnError();
    void escapeStopsTheDownload_data();
    void escapeStopsTheDownload();
    void lostLinkEndsTheDownload();
    void downloadAsksBeforeAnotherController();
    void orvanAsksBeforeTheDownload();
    void readOutListsCommandsAndReplies();
    void readOutOpeningHoldsTheLinkWhileItDrains();
    void stopDuringReading_data();
    void stopDuringReading();
    void lostLinkEndsTheReading();
};

// Exports twice to the same file name, built from the serial number padded to eight digits. The
// first export writes no .bak. The second moves the earlier content to the .bak, and an empty name
// cancels without touching anything.
void TestExport::exportKeepsThePreviousFile() {
    SimWindows f;
    f.installDataFolder("export");
    TestLink().PollInterval = 30;
    Tell("12.5 1 snv");
    const QString serial = Ask("1 getserialno");
    const QString folder = f.windows.path("export/tarvex-nt");
    const QString file = folder + '/' + serial.rightJustified(8, '0') + ".txt";
    // Polling must be running before the export and running again after it.
    QVERIFY(f_main->Timer1->isActive());

    QCOMPARE(ExportSettings(file), file);
    QVERIFY(f_main->Timer1->isActive());
    const QStringList first = Lines(file);
    // The head follows the title lines. Values are written with six decimals, so 12.5 becomes
    // "12.500000".
    QCOMPARE(first.value(3), QString("Settings for Axis  Current axis-No.: 1"));
    QCOMPARE(first.value(4), QString("Controller: Tarvex2 2.14"));
    QCOMPARE(first.value(5), QString("Serialnumber: " + serial));
    QVERIFY(first.contains("12.500000 % snv"));
    QVERIFY(first.contains("0.500000 2 % setsp"));
    // "###" marks a reply that did not come. Outside comment lines, it must not appear when the
    // axis answered everything.
    for (const QString &line : first)
        QVERIFY2(line.startsWith('#') || !line.contains("###"), qPrintable(line));
    QVERIFY(!QFile::exists(folder + '/' + serial.rightJustified(8, '0') + ".bak"));

    Tell("20 1 snv");
    ExportSettings(file);
    QVERIFY(Lines(file).contains("20.000000 % snv"));
    QCOMPARE(Lines(folder + '/' + serial.rightJustified(8, '0') + ".bak"), first);

    ExportSettings(QString()); // cancelled: nothing changes
    QVERIFY(Lines(file).contains("20.000000 % snv"));
    QVERIFY(f.said.messages.isEmpty());
}

void TestExport::exportWithoutAUsableTemplate_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no template
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "Cannot read the export template %1";
    QTest::newRow("mark without digit")
        << QByteArray("[Dynamics]\n{# gnv}&1 % snv\n{# gna}&a % sna\n")
        << "%1, line 3: \"&\" must be followed by a digit";
}

void TestExport::exportWithoutAUsableTemplate() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    PeerWindows f(CleanAxis);
    const QString path = f.windows.path("controller/tarvex-nt/export.txt");
    // The template is removed first, so the "missing" row really finds none.
    QFile::remove(path);
    if (!content.isEmpty())
        f.windows.writeFile("controller/tarvex-nt/export.txt", content);
    bool dialogShown = false;
    const auto save = WhenModalShows([&] {
        dialogShown = true;
        f_main->SaveDialog1->reject();
    });
    f_main->mi_exportClick();
    // The save dialog must not open, exactly one message names the template's path, and no
    // question goes out to the axis.
    QVERIFY(!dialogShown);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, message.arg(path));
    QVERIFY(f.received().isEmpty()); // nothing asked
}

void TestExport::exportWithoutASerialProposesNoMark_data() {
    QTest::addColumn<bool>("answered"); // false: "getserialno" goes unanswered
    QTest::newRow("unanswered") << false;
    QTest::newRow("empty reply") << true;
}

// The mark written for a serial number the axis did not report is no serial
// number: the name proposed is the one of an export without any.
void TestExport::exportWithoutASerialProposesNoMark() {
    QFETCH(bool, answered);
    // For the answered row, the serial number query gets an empty reply. For the unanswered row,
    // it gets no reply at all.
    PeerWindows::Replies replies = CleanAxis;
    if (answered)
        replies["getserialno"] = "";
    else
        replies.remove("getserialno");
    PeerWindows f(replies);
    f.said.answerYes = true; // "Save the export anyway?"
    f.windows.writeFile("controller/tarvex-nt/export.txt",
                        "Serialnumber: {# getserialno}&0\n{# gnv}&1 % snv\n");
    const QString offered = ExportSettings(QString());
    // Both cases propose "00000000.txt", the same name as an export with no serial number.
    QCOMPARE(QFileInfo(offered).fileName(), QString("00000000.txt"));
    // After the unanswered one, the link proves with axis 1's identify that the
    // next reply will be its own.
    const QList<QByteArray> proof =
        answered ? QList<QByteArray>{} : QList<QByteArray>{"1 nidentify"};
    QCOMPARE(f.received(), QList<QByteArray>{"1 getserialno"} + proof + QList<QByteArray>{"1 gnv"});
    // Only the query that went unanswered produces a message. An empty reply is taken silently.
    QCOMPARE(f.said.messages.size(), answered ? 0 : 1);
}

// Each line is checked after it went out; the result is said at the end.
void TestExport::downloadSendsCommandLinesOnly() {
    PeerWindows f(CleanAxis);
    TestLink().PollInterval = 20;
    // Only the "snv" and "setinilimit" lines are commands to send. The blank line, the text line,
    // the "###" line and the line carrying a "#" comment are all skipped.
    const QByteArray body = "\n"
                            "Dynamic parameters\n"
                            "12.5 % snv\n"
                            "### % sna\n"
                            "-10.000000 110.000000 % setinilimit\n"
                            "0.5 1 % setncalvel # inline\n";
    f.windows.writeFile("export/tarvex-nt/settings.txt", SettingsHead + body);
    DownloadSettingsFile("settings.txt");
    // First comes "gne" and then "nclear". Each sent line gets the axis number put in front of its
    // command word and is followed by "gne" and "ngsp".
    const QList<QByteArray> wire{"1 gne", "1 nclear", "12.5 1 snv",
                                 "1 gne", "1 ngsp",   "-10.000000 110.000000 1 setinilimit",
                                 "1 gne", "1 ngsp"};
    QCOMPARE(f.received(), Identity + wire);
    // No line left an error, so nothing is copied into the history.
    QVERIFY(f_main->history().lines().isEmpty());
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Information);
    QCOMPARE(f.said.messages[0].text, QString("2 lines sent, 0 not confirmed."));
    QVERIFY(f_main->Timer1->isActive());
}

// A line that leaves an error is copied into the history and counted.
void TestExport::downloadReportsLinesLeavingAnError() {
    PeerWindows f(CleanAxis);
    int queries = 0;
    // The script counts "gne" queries. The first belongs to the clearing and the others follow
    // each line, so the third query (the one after "sna") answers error 1002. All other lines are
    // answered as CleanAxis would answer them.
    f.peer.setScript([&queries](const QByteArray &line) {
        if (line.endsWith("gne")) // the clearing, then one per line: the second fails
            return ScriptedPeer::Answer{++queries == 3 ? "1002\r\n" : "0\r\n"};
        return AnswerByLastWord(CleanAxis, line);
    });
    TestLink().PollInterval = 20;
    f.windows.writeFile("export/tarvex-nt/settings.txt",
                        SettingsHead + "12.5 % snv\n-1 % sna\n1 % setaxis\n");
    DownloadSettingsFile("settings.txt");
    // Only the line that left the error is copied into the history, in the form in which it was
    // sent.
    QCOMPARE(f_main->history().lines(), QStringList{"-1 1 sna"});
    const QList<QByteArray> wire{"1 gne", "1 nclear", "12.5 1 snv",  "1 gne", "1 ngsp", "-1 1 sna",
                                 "1 gne", "1 ngsp",   "1 1 setaxis", "1 gne", "1 ngsp"};
    QCOMPARE(f.received(), Identity + wire);
    QCOMPARE(f.said.messages.size(), 1);
    // One unconfirmed line turns the closing message into a Warning.
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QCOMPARE(f.said.messages[0].text, QString("3 lines sent, 1 not confirmed."));
}

void TestExport::escapeStopsTheDownload_data() {
    QTest::addColumn<bool>("inProgressWindow");
    QTest::newRow("in the progress window") << true;
    QTest::newRow("in the main window") << false;
}

// Forty lines make the download long enough to interrupt. When the third one arrives, the step
// notes the progress window's target text and presses Escape in the window chosen by the row.
void TestExport::escapeStopsTheDownload() {
    QFETCH(bool, inProgressWindow);
    PeerWindows f(CleanAxis);
    TestLink().PollInterval = 20;
    QByteArray file = SettingsHead;
    for (int i = 0; i < 40; ++i)
        file += "12.5 % snv\n";
    f.windows.writeFile("export/tarvex-nt/settings.txt", file);
    QString target;
    const auto escape =
        WhenTrue([&f] { return f.received().count("12.5 1 snv") == 3; },
                 [&] {
                     target = f_transferprogress->lb_target->text();
                     QWidget *window =
                         inProgressWindow ? static_cast<QWidget *>(f_transferprogress) : f_main;
                     // The file dialog just closed: a window manager gives the
                     // keyboard back, the headless platform does not.
                     QApplication::setActiveWindow(window);
                     QTest::keyClick(window, Qt::Key_Escape);
                 });
    DownloadSettingsFile("settings.txt");
    QCOMPARE(target, QString("Download to axis 1: Tarvex2 2.14, serial 52001\n"
                             "The file: Tarvex2 2.14, serial 52001"));
    QVERIFY(!f_transferprogress->isVisible());
    // Waits so that lines still under way can arrive before counting. The stop must come after the
    // third line and before the sixth.
    QTest::qWait(300);
    const qsizetype sent = f.received().count("12.5 1 snv");
    QVERIFY2(sent >= 3 && sent < 6, qPrintable(QString::number(sent)));
    QVERIFY(f.peer.received().contains("\x03")); // Escape also sent the stop
    QCOMPARE(f.said.messages.size(), 1);
    // The closing message gives the real number sent and says the file was not sent to its end.
    QCOMPARE(
        f.said.messages[0].text,
        QString("%1 lines sent, 0 not confirmed; stopped before the end of the file.").arg(sent));
    QVERIFY(f_main->Timer1->isActive());
}

// The answer given to the second line ends the link, so none of the forty following lines may
// reach the peer. The outcome must be reported the same way a lost link is reported elsewhere.
void TestExport::lostLinkEndsTheDownload() {
    PeerWindows f(CleanAxis);
    f.peer.setScript([](const QByteArray &line) {
        if (line == "2.5 1 snv")
            return ScriptedPeer::Answer{"", 0, true};
        return AnswerByLastWord(CleanAxis, line);
    });
    QByteArray file = SettingsHead + "1.5 % snv\n2.5 % snv\n";
    for (int i = 0; i < 40; ++i)
        file += "3.5 % snv\n";
    f.windows.writeFile("export/tarvex-nt/settings.txt", file);
    DownloadSettingsFile("settings.txt");
    QVERIFY(!f.peer.received().contains("3.5"));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, LostLinkText());
    QVERIFY(!Link.LinkOpen); // ended as Disconnect ends it
}

// The file names another serial number and moves the axis; the operator says
// No, and nothing but the questions who the axis is went out.
void TestExport::downloadAsksBeforeAnotherController() {
    PeerWindows f(CleanAxis);
    QByteArray file = SettingsHead;
    // Only the serial number differs from the axis. The "nm" line moves the axis, and together
    // these make the download ask.
    file.replace("52001", "52007");
    f.windows.writeFile("export/tarvex-nt/settings.txt", file + "12.5 % snv\n10 % nm\n");
    DownloadSettingsFile("settings.txt");
    // Only the identity questions went out: nothing from the file was sent after the answer.
    QCOMPARE(f.received(), Identity);
    QCOMPARE(f.said.messages.size(), 1);
    // Parts are joined with "\r", the motion line is indented by three blanks, and the difference
    // names its axis.
    QCOMPARE(f.said.messages[0].text,
             QString("Download to axis 1?\r"
                     "Axis 1: Tarvex2 2.14, serial 52001\r"
                     "The file: Tarvex2 2.14, serial 52007\r\r"
                     "axis 1: the settings file was made of serial number 52007, the axis has "
                     "52001\r\r"
                     "These lines move an axis:\r   10 % nm\r\r"
                     "Download anyway?"));
    QVERIFY(f_main->Timer1->isActive());
}

// With the profile given as the second argument, the download first shows a test-status warning
// with OK and Cancel. Answering no means the file dialog never opens and polling continues.
void TestExport::orvanAsksBeforeTheDownload() {
    PeerWindows f(CleanAxis, "orvan");
    f.said.answerYes = false;
    bool fileDialog = false;
    const auto open = WhenModalShows([&] {
        fileDialog = true;
        f_main->OpenDialog1->reject();
    });
    f_main->mi_downloadClick();
    QVERIFY(!fileDialog);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Warning:"));
    QCOMPARE(f.said.messages[0].text,
             QString("This feature is in teststatus!\rIt will take some time!"));
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QCOMPARE(f.said.messages[0].answers, std::optional(Answers::OkCancel));
    QVERIFY(f_main->Timer1->isActive());
}

// A two-axis controller that keeps reporting an error makes the opening ask
// again and again, with events let through between the questions.
void TestExport::readOutOpeningHoldsTheLinkWhileItDrains() {
    // The peer answers every "ge" with an error. A zero-interval timer fires whenever events are
    // processed and records whether the link was held at that moment. This proves that events ran
    // while the link was held, and that the link is free once the dialog closes.
    PeerWindows f({{"ge", "3"}}, "orvan");
    int drainQuestions = 0;
    bool heldBetweenThem = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { heldBetweenThem = heldBetweenThem || LinkHeld(); });
    watch.start(0);
    InReadOut([&] { drainQuestions = int(f.received().count("ge")); });
    QVERIFY(drainQuestions > 1);
    QVERIFY(heldBetweenThem);
    QVERIFY(!LinkHeld());
}

// Polling stops while the read-out dialog is open and resumes afterwards. Save stays disabled
// until something has been read. The count label shows the size of the read list built from
// CommandTable.
void TestExport::readOutListsCommandsAndReplies() {
    SimWindows f;
    TestLink().PollInterval = 10;
    const QString serial = Ask("1 getserialno");
    QStringList shown;
    QString count, offered;
    bool saveBefore = true;
    bool polling = true;
    InReadOut([&] {
        polling = f_main->Timer1->isActive();
        count = f_export->lb_cnt->text();
        saveBefore = f_export->btn_save->isEnabled();
        f_export->btn_read->click();
        shown = Shown();
        const auto save = WhenShown(f_export->SaveDialog1, [&] {
            offered = f_export->SaveDialog1->selectedFiles().value(0);
            ConfirmFileName(f_export->SaveDialog1, offered);
        });
        f_export->btn_save->click();
    });
    QVERIFY(!polling);
    QVERIFY(f_main->Timer1->isActive());
    QVERIFY(!saveBefore);
    QCOMPARE(count, "Commands = " + QString::number(BuildReadList(CommandTable).size()));
    // The list starts with the internal scale factor. After that, commands appear with a leading
    // blank and replies are indented by three blanks.
    QCOMPARE(shown.mid(0, 4), (QStringList{"Tarvex-Term internal scalefactor:", "   1.0000000000",
                                           " 1 nidentify", "   Tarvex2 2.14"}));
    QVERIFY(shown.contains("1 1 getuv"));
    QVERIFY(shown.contains("9 1 getsp"));
    // "getaxisno" must not be among the commands read.
    QVERIFY(!shown.contains(" 1 getaxisno"));
    // The proposed name is "cfg_" plus the serial number padded to eight digits, and the saved
    // file holds exactly the shown lines.
    QCOMPARE(offered, f.windows.path("cfg_" + serial.rightJustified(8, '0') + ".txt"));
    QCOMPARE(Lines(offered), shown);
    QVERIFY(f.said.messages.isEmpty());
}

void TestExport::stopDuringReading_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Stop") << false;
    QTest::newRow("Escape") << true;
}

// Stop, by button or by Escape, is pressed once at least eight lines are shown. The dialog must
// still be visible right after the press and closed once the read returns.
void TestExport::stopDuringReading() {
    QFETCH(bool, escape);
    SimWindows f;
    TestLink().PollInterval = 20;
    qsizetype shownAtStop = 0;
    InReadOut([&] {
        const auto stop = WhenTrue([] { return Shown().size() >= 8; },
                                   [&] {
                                       shownAtStop = Shown().size();
                                       if (escape)
                                           QTest::keyClick(f_export, Qt::Key_Escape);
                                       else
                                           f_export->btn_stop->click();
                                       QVERIFY(f_export->isVisible());
                                   });
        f_export->btn_read->click();
        // The read finishes the entry in progress and then closes the dialog, so the click returns
        // with the window hidden.
        QVERIFY(!f_export->isVisible()); // closed after the entry in progress
    });
    QVERIFY(shownAtStop >= 8);
    QVERIFY(f_main->Timer1->isActive());
}

// The script ends the link at "getpitch". It answers "nclear" with nothing and every other line
// with "0".
void TestExport::lostLinkEndsTheReading() {
    PeerWindows f(CleanAxis);
    f.peer.setScript([](const QByteArray &line) {
        if (line.endsWith("getpitch"))
            return ScriptedPeer::Answer{"", 0, true};
        return ScriptedPeer::Answer{line.endsWith("nclear") ? "" : "0\r\n"};
    });
    TestLink().PollInterval = 10;
    QStringList shown;
    bool usable = false;
    InReadOut([&] {
        f_export->btn_read->click();
        shown = Shown();
        usable = f_export->btn_close->isEnabled() && f_export->btn_read->isEnabled();
    });
    // After the loss, both Close and Read must be usable again. The list ends with the query that
    // got no answer, followed by "   ### link lost".
    QVERIFY(usable);
    QCOMPARE(shown.last(), QString("   ### link lost")); // the reply that never came
    QCOMPARE(shown[shown.size() - 2], QString(" 1 getpitch"));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, LostLinkText());
    QVERIFY(!Link.LinkOpen); // ended as Disconnect ends it
}

TARVEX_TEST_MAIN(TestExport)
#include "tst_export.moc"
