/*
 * Exercises the clone download: the header readers and the command list are tested as plain
 * functions, and the dialog is tested against a scripted peer that answers by a line's last word.
 * OnAxisTwo makes axes 1 and 2 present with axis 2 current. InDownloadDialog loads lines and runs
 * a step while exec() blocks. Download clicks the button, whose loop lets events through until it
 * ends. The tests then check the exact lines the peer received, which file lines are ticked, the
 * error label and the message the program said.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "transfer/clonedownload.h"
#include "transfer/clonefile.h"
#include "transfer/u_dlclone.h"
#include "transferfixture.h"
#include "units/unitstate.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {
using Kind = DownloadEntry::Kind;

// A clone file as the creation writes it: nine header lines, so the first
// clone line after the section title is item 10.
QStringList CloneFile(const QString &version, const QStringList &body) {
    // Nine header lines at indexes 0 to 8, with a fixed create time, serial 52001 and scale factor
    // 2 at index 7; headerValues edits and moves that factor line.
    const QString banner(64, '#');
    return QStringList{banner,
                       "# Create-time of the configuration: 2026-01-02 03:04:05         #",
                       "# " + version + ",  Clone-Config-Version: 1.00                 #",
                       "# x-axis                                                       #",
                       "# Serialnumber of the SMC-Controller: 52001                    #",
                       "# Type of the SMC-Controller: Tarvex2 2.14                     #",
                       "# Options of the SMC-Controller: 4                             #",
                       "# Scale factor: 2.000000000                                    #",
                       banner} +
           body;
}

// Shows the dialog with the lines, runs the step in it and closes it.
void InDownloadDialog(const QStringList &lines, const std::function<void()> &step) {
    f_dlclone->LoadLines(lines, false);
    // The step is armed before exec(), which blocks until the step's Close click ends the dialog.
    const auto run = WhenModalShows([step] {
        step();
        f_dlclone->btn_close->click();
    });
    f_dlclone->exec();
}

// The download runs inside the click and lets events through meanwhile.
bool Download() {
    f_dlclone->btn_down->click();
    // Checked right after the click, because the loop runs inside it: a finished download has Stop
    // disabled and Close enabled again.
    return !f_dlclone->btn_stop->isEnabled() && f_dlclone->btn_close->isEnabled();
}

// Axes 1 and 2 present, the download going to axis 2.
void OnAxisTwo() {
    // Axis 2 is marked present and current so lines go to axis 2, and a 20 ms poll keeps the loop
    // quick.
    TestLink().AxisPresent[2] = true;
    TestLink().AxisCount = 2;
    TestLink().CurrentAxis = 2;
    TestLink().PollInterval = 20;
}
} // namespace

class TestCloneDownload : public QObject {
    Q_OBJECT
private slots:
    void headerValues_data();
    void headerValues();
    void commandList();
    void oneLine_data();
    void oneLine();
    void scaleFactorAfterACompleteDownloadOnly_data();
    void scaleFactorAfterACompleteDownloadOnly();
    void mixedControllersOfferNoAllMode();
    void fileChosenFromTheTypeFolder();
    void oddFilesLoad();
    void doubtfulFilesAreAskedAbout_data();
    void doubtfulFilesAreAskedAbout();
    void anotherSerialNumberIsShownNotAsked_data();
    void anotherSerialNumberIsShownNotAsked();
    void lostLinkEndsTheDownload();
};

void TestCloneDownload::headerValues_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("version");
    QTest::addColumn<double>("factor");

    const QStringList body{"10.0 % snv"};
    // The version comes from the header's Version line. dravik gives version 0 and no factor, an
    // unreadable version gives -1, and a file without a header gives 0. The factor is read from
    // the 0.28 tarvex family rows but not from the 0.26 file.
    QTest::newRow("0.28") << CloneFile("Version 0.28.00", body) << "tarvex-nt" << 0.28 << 2.0;
    QTest::newRow("0.26 has no factor")
        << CloneFile("Version 0.26.00", body) << "tarvex" << 0.26 << -1.0;
    QTest::newRow("not tarvex") << CloneFile("Version 0.28.00", body) << "dravik" << 0.0 << -1.0;
    QTest::newRow("unreadable version")
        << CloneFile("Version x.yz.00", body) << "tarvex" << -1.0 << -1.0;
    QTest::newRow("no header") << QStringList{"10.0 % snv"} << "tarvex" << 0.0 << -1.0;
    QStringList unpadded = CloneFile("Version 0.28.00", body);
    // A hand-written factor line without padding or a closing # is still read.
    unpadded[7] = "# Scale factor: 0.5";
    QTest::newRow("hand-written factor") << unpadded << "tarvex" << 0.28 << 0.5;
    QStringList late = CloneFile("Version 0.28.00", body);
    const QString factorLine = late.takeAt(7);
    while (late.size() < 10)
        late.append("# ");
    late.insert(10, factorLine); // the eleventh line, past the ten searched
    QTest::newRow("factor after line ten") << late << "tarvex" << 0.28 << -1.0;
}

void TestCloneDownload::headerValues() {
    QFETCH(QStringList, lines);
    QFETCH(QString, type);
    QTEST(CloneCreatorVersion(lines, ShippedTraits(type)), "version");
    QTEST(CloneScaleFactor(lines, ShippedTraits(type)), "factor");
}

void TestCloneDownload::commandList() {
    // Indexes 0 to 2 are header, empty and section lines, 3 and 5 are clone lines, and 4 is marked
    // # ERROR and skipped. The 1200 comment lines then push the last clone line to index 1206.
    QStringList lines{"# header",          "", "### Section", "10.0 % snv", "# ERROR 1 % sna",
                      "0.5 1 % setncalvel"};
    for (int i = 0; i < 1200; ++i)
        lines << "# padding";
    lines << "7 3 % setuv";

    // For one axis, each clone line expands to four entries: the line with % replaced by the axis
    // number, then gne, ngsp and an inactive nclear. Three clone lines make 12 entries, and the
    // third starts at entry 8. fileLine is the line's index in the list, so snv has 3.
    const QList<DownloadEntry> single = BuildDownloadList(lines, 2, false);
    QCOMPARE(single.size(), 12);
    const DownloadEntry &first = single[0];
    QCOMPARE(first.kind, Kind::CloneLine);
    QCOMPARE(first.line, QString("10.0 2 snv"));
    QCOMPARE(first.fileLine, 3);
    QCOMPARE(single[1].line, QString("2 gne"));
    QCOMPARE(single[2].line, QString("2 ngsp"));
    QCOMPARE(single[3].line, QString("2 nclear"));
    QVERIFY(!single[3].active);
    QCOMPARE(single[8].line, QString("7 3 2 setuv"));
    QCOMPARE(single[8].fileLine, 1206); // past 1000 lines the index stays whole

    // In all-controllers mode, the broadcast axis -65535 is written into each line and no per-line
    // checks follow, so three clone lines give three entries.
    const QList<DownloadEntry> all = BuildDownloadList(lines, -65535, true);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].line, QString("10.0 -65535 snv"));
    QCOMPARE(all[2].fileLine, 1206);
}

void TestCloneDownload::oneLine_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("allControllers");
    QTest::addColumn<QByteArray>("stack");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QList<QByteArray>>("wire");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("errors");

    // The six default lines go to tarvex family controllers before the clone; kalvion gets none.
    const QList<QByteArray> defaults{"1.0 2 snv",          "10.0 2 sna",
                                     "0.5 1 2 setncalvel", "0.25 2 2 setncalvel",
                                     "0.5 1 2 setnrmvel",  "0.25 2 2 setnrmvel"};
    // Who the target is, asked before anything is sent.
    const QList<QByteArray> identity{"2 nidentify", "2 getserialno"};
    const QList<QByteArray> clearing{"2 gne", "2 nclear"};
    // When ngsp answers 0, no nclear follows the line and it is ticked. With ngsp 1, an nclear
    // follows, the line stays unticked and CFG-Errors counts it. A Yes to the save question adds
    // nsave.
    QTest::newRow("clean") << "tarvex-nt" << false << QByteArray("0") << false
                           << identity + defaults + clearing +
                                  QList<QByteArray>{"10.0 2 snv", "2 gne", "2 ngsp"}
                           << true << "CFG-Errors = 0";
    QTest::newRow("stack left behind")
        << "tarvex-nt" << false << QByteArray("1") << false
        << identity + defaults + clearing +
               QList<QByteArray>{"10.0 2 snv", "2 gne", "2 ngsp", "2 nclear"}
        << false << "CFG-Errors = 1";
    QTest::newRow("no defaults outside the tarvex family, saved")
        << "kalvion" << false << QByteArray("0") << true
        << identity + clearing + QList<QByteArray>{"10.0 2 snv", "2 gne", "2 ngsp", "2 nsave"}
        << true << "CFG-Errors = 0";
    // Each present axis is identified and checked on its own while set lines go to -65535. Both
    // axes answer ngsp 1, so CFG-Errors is 2 even though the line is ticked.
    QTest::newRow("all controllers") << "tarvex-nt" << true << QByteArray("1") << false
                                     << QList<QByteArray>{"1 nidentify",
                                                          "2 nidentify",
                                                          "1.0 -65535 snv",
                                                          "10.0 -65535 sna",
                                                          "0.5 1 -65535 setncalvel",
                                                          "0.25 2 -65535 setncalvel",
                                                          "0.5 1 -65535 setnrmvel",
                                                          "0.25 2 -65535 setnrmvel",
                                                          "1 gne",
                                                          "2 gne",
                                                          "-65535 nclear",
                                                          "10.0 -65535 snv",
                                                          "1 gne",
                                                          "1 ngsp",
                                                          "1 nclear",
                                                          "2 gne",
                                                          "2 ngsp",
                                                          "2 nclear"}
                                     << true << "CFG-Errors = 2";
}

void TestCloneDownload::oneLine() {
    QFETCH(QString, type);
    QFETCH(bool, allControllers);
    QFETCH(QByteArray, stack);
    QFETCH(bool, save);
    QFETCH(QList<QByteArray>, wire);
    QFETCH(bool, ticked);
    QFETCH(QString, errors);
    PeerWindows f(
        {{"gne", "0"}, {"ngsp", stack}, {"nidentify", "Tarvex2 2.14"}, {"getserialno", "52001"}},
        type);
    f.said.answerYes = save;
    OnAxisTwo();
    const QStringList lines = CloneFile("Version 0.28.00", {"### Dynamics", "10.0 % snv"});
    bool hidesAxis = false;
    InDownloadDialog(lines, [&] {
        QCOMPARE(f_dlclone->lb_selaxis->text(), QString("Download to axis: 2"));
        QVERIFY(f_dlclone->cbx_all->isEnabled());
        // The second click returns to single-axis mode, checking that toggling back restores the
        // target axis label.
        f_dlclone->cbx_all->click();
        if (!allControllers)
            f_dlclone->cbx_all->click();
        hidesAxis = f_dlclone->lb_selaxis->isHidden();
        QVERIFY(Download());
    });
    QCOMPARE(hidesAxis, allControllers);
    QCOMPARE(f.received(), wire);
    // Index 10 is the clone line, and indexes 0 to 9, the header and section title, pass as
    // ticked.
    QCOMPARE(f_dlclone->Ticked(10), ticked);
    for (int line = 0; line < 10; ++line)
        QVERIFY(f_dlclone->Ticked(line));
    QCOMPARE(f_dlclone->lb_error->text(), errors);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].caption, QString("Question:"));
    // Lines the controller did not confirm are said before they are made permanent.
    QCOMPARE(f.said.messages[0].text, QString(ticked ? "" : "1 lines sent, 1 not confirmed.\r") +
                                          "Save clone-parameters to the SMC?");
    QCOMPARE(f.said.messages[0].kind, MessageKind::Question);
    QCOMPARE(f.said.messages[0].answers, std::optional(Answers::YesNo));
}

void TestCloneDownload::scaleFactorAfterACompleteDownloadOnly_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<double>("factor");
    QTest::newRow("0.28, complete") << "Version 0.28.00" << false << 2.0;
    QTest::newRow("0.28, stopped") << "Version 0.28.00" << true << 1.0;
    QTest::newRow("0.26, complete") << "Version 0.26.00" << false << 1.0;
}

void TestCloneDownload::scaleFactorAfterACompleteDownloadOnly() {
    QFETCH(QString, version);
    QFETCH(bool, stopped);
    PeerWindows f(CleanAxis);
    OnAxisTwo();
    QStringList body;
    for (int i = 0; i < 20; ++i)
        body << "10.0 % snv";
    bool downloadBackAtStop = false;
    InDownloadDialog(CloneFile(version, body), [&] {
        // Stop is clicked once the second clone line (index 11) is ticked. Reading Download's
        // state at that moment shows the Stop click alone does not re-enable it.
        const auto stop = WhenTrue([&] { return stopped && f_dlclone->Ticked(11); },
                                   [&] {
                                       f_dlclone->btn_stop->click();
                                       downloadBackAtStop = f_dlclone->btn_down->isEnabled();
                                   });
        QVERIFY(Download());
    });
    // Download comes back when the loop has ended, not with the click on STOP.
    QVERIFY(!downloadBackAtStop);
    // Only a complete download of the 0.28 file sets axis 2's factor to 2, and axis 1 keeps 1.
    QTEST(ScaleFactorOf(2), "factor");
    QCOMPARE(ScaleFactorOf(1), 1.0);
    QCOMPARE(f.said.messages.isEmpty(), stopped); // no save question after a stop
    if (stopped) {
        QTest::qWait(200);
        // After the wait, fewer than all 20 snv lines have been sent, so the loop did not go on
        // after Stop.
        QVERIFY(f.received().count("10.0 2 snv") < 20);
    }
}

void TestCloneDownload::mixedControllersOfferNoAllMode() {
    PeerWindows f(CleanAxis);
    OnAxisTwo();
    // With mixed controllers flagged, a valid file still gets no all-controllers mode.
    TestLink().MixedControllers = true;
    f.windows.writeFile("clonecfg/tarvex-nt/axis1.ccf",
                        CloneFile("Version 0.28.00", {}).join('\n').toUtf8());
    bool offered = true;
    InCloneDownload("axis1.ccf", [&] { offered = f_dlclone->cbx_all->isEnabled(); });
    QVERIFY(!offered);
}

void TestCloneDownload::fileChosenFromTheTypeFolder() {
    PeerWindows f(CleanAxis);
    f.windows.writeFile("clonecfg/tarvex-nt/axis1.ccf",
                        CloneFile("Version 0.28.00", {"10.0 % snv"}).join('\n').toUtf8());
    QString folder;
    QStringList loaded;
    {
        // Both watchers live only inside this block, so neither can fire during the second part.
        // The open dialog is expected to start in the current type's clone folder.
        const auto close = WhenShown(f_dlclone, [&] {
            for (int i = 0; i < f_dlclone->lx_cmds->count(); ++i)
                loaded << f_dlclone->lx_cmds->item(i)->text();
            f_dlclone->btn_close->click();
        });
        const auto choose = WhenModalShows([&] {
            folder = f_main->OpenDialog1->directory().path();
            ConfirmFileName(f_main->OpenDialog1, "axis1.ccf");
        });
        f_main->mi_dlcloneClick();
    }
    QCOMPARE(folder, f.windows.path("clonecfg/tarvex-nt"));
    QCOMPARE(loaded, CloneFile("Version 0.28.00", {"10.0 % snv"}));
    QVERIFY(f_main->mi_dlclone->isEnabled());
    QVERIFY(f_main->history().lines().isEmpty());

    // Once the axes may differ, the axis is asked which folder its clones are in.
    SetShippedControllerType("tarvex");
    TestLink().MixedControllers = true;
    const auto cancel = WhenModalShows([&] {
        folder = f_main->OpenDialog1->directory().path();
        f_main->OpenDialog1->reject();
    });
    f_main->mi_dlcloneClick();
    QCOMPARE(folder, f.windows.path("clonecfg/tarvex-nt"));
    QCOMPARE(f_main->history().lines(), (QStringList{"1 nidentify", "   Tarvex2 2.14"}));
}

void TestCloneDownload::oddFilesLoad() {
    PeerWindows f(CleanAxis);
    OnAxisTwo();
    // A binary line, a line of 1 << 20 characters, an empty line and a blank line do not stop the
    // file loading, and the clone line at index 4 still goes out as 10.0 2 snv.
    const QStringList lines{QString::fromLatin1("\x01\x00\xff binary", 10), QString(1 << 20, 'x'),
                            "", "   ", "10.0 % snv"};
    f.said.answerYes = true; // it has no header: the operator sends it all the same
    InDownloadDialog(lines, [] { QVERIFY(Download()); });
    QVERIFY(f.said.messages.value(0).text.contains("the clone names no controller type"));
    QVERIFY(f_dlclone->Ticked(2) && f_dlclone->Ticked(3)); // empty lines pass like comments
    QVERIFY(f_dlclone->Ticked(4));
    QVERIFY(f.received().contains("10.0 2 snv"));
}

void TestCloneDownload::doubtfulFilesAreAskedAbout_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("identify");
    QTest::addColumn<QString>("said");
    // Without a header, type and serial are unknown and the nm motion line is listed. A header
    // naming Tarvex2 against a Tarvex 1.62 axis is a type mismatch.
    QTest::newRow("no header, a move")
        << QStringList{"10.0 % snv", "50 % nm"} << QByteArray("Tarvex2 2.14")
        << "axis 2: the clone names no controller type\r"
           "axis 2: the clone names no serial number\r\r"
           "These lines move an axis:\r   50 % nm";
    QTest::newRow("another controller type")
        << CloneFile("Version 0.28.00", {"10.0 % snv"}) << QByteArray("Tarvex 1.62")
        << "axis 2: the clone was made of a \"Tarvex2 2.14\" controller, the axis is a "
           "\"Tarvex 1.62\"";
}

// The operator says No: nothing but the questions who the axis is went out.
void TestCloneDownload::doubtfulFilesAreAskedAbout() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, identify);
    QFETCH(QString, said);
    PeerWindows::Replies replies = CleanAxis;
    replies["nidentify"] = identify;
    PeerWindows f(replies);
    OnAxisTwo();
    bool back = false;
    // Download still reports its end after the refusal, with Stop disabled and Close enabled.
    InDownloadDialog(lines, [&] { back = Download(); });
    QVERIFY(back);
    QCOMPARE(f.received(), (QList<QByteArray>{"2 nidentify", "2 getserialno"}));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QVERIFY2(f.said.messages[0].text.contains(said), qPrintable(f.said.messages[0].text));
    for (int line = 0; line < lines.size(); ++line)
        QVERIFY(!f_dlclone->Ticked(line));
}

void TestCloneDownload::anotherSerialNumberIsShownNotAsked_data() {
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a spare of another serial number")
        << QByteArray("52002")
        << "Download to axis 2: Tarvex2 2.14, serial 52002\n"
           "The file: Tarvex2 2.14, serial 52001\n"
           "axis 2: the clone was made of serial number 52001, the axis "
           "has 52002";
    QTest::newRow("no serial number reported")
        << QByteArray()
        << "Download to axis 2: Tarvex2 2.14, no serial number\n"
           "The file: Tarvex2 2.14, serial 52001\n"
           "axis 2: the axis did not report its serial number";
}

// The target's type and serial number show beside the file's; a serial number
// alone is no question, the download goes at once.
void TestCloneDownload::anotherSerialNumberIsShownNotAsked() {
    QFETCH(QByteArray, serial);
    QFETCH(QString, shown);
    PeerWindows::Replies replies = CleanAxis;
    // Removing getserialno leaves that query unanswered, as for an axis that reports no serial.
    if (serial.isEmpty())
        replies.remove("getserialno");
    else
        replies["getserialno"] = serial;
    PeerWindows f(replies);
    OnAxisTwo();
    QString opened, afterDownload;
    bool done = false;
    // Before the download the label shows only the file's identity. The target's identity is added
    // once asked, with the serial mismatch as a note rather than a question.
    InDownloadDialog(CloneFile("Version 0.28.00", {"10.0 % snv"}), [&] {
        opened = f_dlclone->lb_identity->text();
        done = Download();
        afterDownload = f_dlclone->lb_identity->text();
    });
    QVERIFY(done);
    QCOMPARE(opened, QString("The file: Tarvex2 2.14, serial 52001"));
    QCOMPARE(afterDownload, shown);
    QVERIFY(f.received().contains("10.0 2 snv"));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, QString("Save clone-parameters to the SMC?"));
}

void TestCloneDownload::lostLinkEndsTheDownload() {
    PeerWindows f(CleanAxis);
    OnAxisTwo();
    f.peer.setScript([](const QByteArray &line) {
        if (line == "20.0 2 snv")
            return ScriptedPeer::Answer{"", 0, true};
        return AnswerByLastWord(CleanAxis, line);
    });
    QStringList body{"10.0 % snv", "20.0 % snv"};
    for (int i = 0; i < 30; ++i)
        body << "30.0 % snv";
    InDownloadDialog(CloneFile("Version 0.28.00", body), [&] { QVERIFY(Download()); });
    QVERIFY(!f.peer.received().contains("30.0")); // it ended at once
    QVERIFY(f_dlclone->Ticked(9));
    QVERIFY(!f_dlclone->Ticked(11));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, LostLinkText());
    QVERIFY(!Link.LinkOpen); // ended as Disconnect ends it
}

TARVEX_TEST_MAIN(TestCloneDownload)
#include "tst_clonedownload.moc"
