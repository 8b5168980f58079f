/*
 * Drives the clone creation dialog end to end, against either a smcsim process (SimWindows) or a
 * scripted peer that answers by a line's last word (PeerWindows). A test may replace a controller
 * folder's makeclone.txt template, then opens the dialog through InCloneDialog and creates with
 * CreateClone, which waits for the end. It then checks the clone lines, the header, the lines seen
 * on the wire, the messages the program said and the saved file. The last test calls CloneFileName
 * directly, with no windows.
 */
#include "common/textfile.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "transfer/transferpaths.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transfer/u_editccfg.h"
#include "transferfixture.h"
#include "units/unitstate.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The clone keeps none of a template's own header lines, only what follows them, so a clone built
// on this template starts its body with the section title.
const QByteArray TwoWordTemplate = "################\n"
                                   "# Clone-Config-Version: 2.00\n"
                                   "################\n"
                                   "### Dynamics\n";

// Clones created without a comment have an eight-line header, because the comment line at index 3
// is added only when a comment exists. An offset of 8 therefore lands on the section title.
QStringList Body(int headerSize) {
    return f_mkclone->CloneLines().mid(headerSize);
}

// A missing or unreadable file reads as no lines, so a comparison with the expected lines fails
// instead of crashing.
QStringList SavedLines(const QString &path) {
    return ReadTextLines(path).value_or(QStringList{});
}
} // namespace

class TestCloneCreation : public QObject {
    Q_OBJECT
private slots:
    void cloneOfTheCurrentAxis();
    void templateFolderFollowsTheIdentifyReply_data();
    void templateFolderFollowsTheIdentifyReply();
    void errorsMarkTheirLines();
    void oneQueryServesTwoLines();
    void linesWithoutAnAnswerAreMarkedAndCounted();
    void missingTemplateGivesHeaderOnlyClone();
    void lateCommentAndLineEditing();
    void stopKeepsThePartialClone();
    void orvanShowsTheTemplateOnly();
    void lostLinkEndsTheCreation();
    void cloneFileNames_data();
    void cloneFileNames();
};

void TestCloneCreation::cloneOfTheCurrentAxis() {
    SimWindows f;
    QVERIFY(f.said.messages.isEmpty());
    // The dialog's own timer is checked below to run at twice this poll interval.
    TestLink().PollInterval = TestPollIntervalMs;
    // These values are set on the simulator first so the clone must contain them. snv 25 on axis 1
    // comes back as 25.000000 % snv, and setuv index 3 comes back as 7.000000 3 % setuv, with the
    // axis number replaced by %.
    Tell("25 1 snv");
    Tell("7 3 1 setuv");
    SetScaleFactor(1, 2);
    const QString serial = Ask("1 getserialno");
    QVERIFY(f_main->Timer1->isActive());
    const QString path = f.windows.path("clonecfg/tarvex-nt/axis1.ccf");

    // Starts at true, so the check after the dialog passes only if the step ran and saw the main
    // poll timer stopped.
    bool pollingDuringDialog = true;
    QStringList lines;
    QString sourceAtOpening, sourceRead, proposed;
    InCloneDialog([&] {
        pollingDuringDialog = f_main->Timer1->isActive();
        sourceAtOpening = f_mkclone->lb_source->text();
        QCOMPARE(f_mkclone->Timer1->interval(), 2 * TestPollIntervalMs);
        QVERIFY(CreateClone("x-axis"));
        sourceRead = f_mkclone->lb_source->text();
        lines = f_mkclone->CloneLines();
        QDir().mkpath(f.windows.path("clonecfg/tarvex-nt"));
        // The watcher is held for the rest of the step so it is still armed when btn_saveClick
        // opens the save dialog. The proposed name is read before ConfirmFileName types over it.
        const auto save = WhenShown(f_mkclone->SaveDialog1, [&] {
            proposed = f_mkclone->SaveDialog1->findChild<QLineEdit *>("fileNameEdit")->text();
            ConfirmFileName(f_mkclone->SaveDialog1, "axis1");
        });
        f_mkclone->btn_saveClick();
        QVERIFY(!f_mkclone->btn_save->isEnabled());
    });
    QVERIFY(!pollingDuringDialog);
    // The window says what it reads, and proposes the name tarvexctl's backup gives.
    QCOMPARE(serial, QString("52001"));
    QCOMPARE(sourceAtOpening, QString("Reads axis 1: Tarvex2 2.14"));
    QCOMPARE(sourceRead, QString("Reads axis 1: Tarvex2 2.14, serial 52001"));
    // The proposal pads serial 52001 to eight digits and appends the axis, giving
    // 00052001_Axis1.ccf; this is the same rule that cloneFileNames checks.
    QCOMPARE(proposed, QString("00052001_Axis1.ccf"));
    QVERIFY(f_main->Timer1->isActive());
    QVERIFY(f_main->mi_crclone->isEnabled());
    // The creation may have shown that the axes differ: until the next scan the
    // download offers no all-controllers mode.
    bool allOffered = true;
    InCloneDownload("axis1.ccf", [&] { allOffered = f_dlclone->cbx_all->isEnabled(); });
    QVERIFY(!allOffered);
    QVERIFY(f.said.messages.isEmpty());

    // With a comment and a scale factor set, the header is: banner, create time, version, comment,
    // serial, type, options, factor, banner. The seven lines between the banners are padded to
    // exactly 64 characters.
    QCOMPARE(lines.value(0), QString(64, '#'));
    QVERIFY(lines.value(1).startsWith("# Create-time of the configuration: 20"));
    QVERIFY(lines.value(2).startsWith("# Version 0.28.00,  Clone-Config-Version: 1.00 "));
    QVERIFY(lines.value(3).startsWith("# x-axis "));
    QVERIFY(lines.value(4).startsWith("# Serialnumber of the SMC-Controller: " + serial + ' '));
    QVERIFY(lines.value(5).startsWith("# Type of the SMC-Controller: Tarvex2 2.14 "));
    QVERIFY(lines.value(6).startsWith("# Options of the SMC-Controller: 4 "));
    QVERIFY(lines.value(7).startsWith("# Scale factor: 2.000000000 "));
    QCOMPARE(lines.value(8), QString(64, '#'));
    for (const QString &line : lines.mid(1, 7))
        QCOMPARE(line.size(), 64);

    // The body opens with the source axis as a commented setaxisno line. Only the presence of the
    // other lines is checked, not their order.
    const QStringList body = lines.mid(9);
    QCOMPARE(body.value(0), QString("### Source axis (kept as a comment, never sent)"));
    QCOMPARE(body.value(1), QString("# 1 % setaxisno"));
    for (const char *expected :
         {"25.000000 % snv", "2.000000 1 % setncalvel", "0.500000 2 % setncalvel",
          "-1000.000000 1000.000000 % setinilimit", "7.000000 3 % setuv", "0.500000 2 % setsp",
          "0 % setmotiondir"})
        QVERIFY2(body.contains(expected), expected);
    QVERIFY(body.filter("ERROR").isEmpty());
    // The file on disk holds exactly the lines the dialog showed after creation.
    QCOMPARE(SavedLines(path), lines);
}

void TestCloneCreation::templateFolderFollowsTheIdentifyReply_data() {
    QTest::addColumn<QString>("identify");
    QTest::addColumn<QString>("firstLine");
    // The template folder follows the nidentify reply, not the tarvex type the window starts with.
    // Tarvex 1.62 reads from tarvex, Tarvex2 2.14 from tarvex-nt, and any other reply finds no
    // template.
    QTest::newRow("tarvex") << "Tarvex 1.62"
                            << "### from tarvex";
    QTest::newRow("tarvex2") << "Tarvex2 2.14"
                             << "### from tarvex-nt";
    QTest::newRow("neither") << "Tarvex3 1.00"
                             << "No clone template for the controller \"Tarvex3 1.00\"";
}

void TestCloneCreation::templateFolderFollowsTheIdentifyReply() {
    QFETCH(QString, identify);
    QFETCH(QString, firstLine);
    PeerWindows f({{"nidentify", identify.toLatin1()}, {"gne", "0"}, {"ngsp", "0"}}, "tarvex");
    // Each folder gets a template whose only body line names that folder, so the created clone's
    // last line shows which template was read.
    for (const QString folder : {"tarvex", "tarvex-nt"})
        f.windows.writeFile("controller/" + folder + "/makeclone.txt",
                            "#####\n#####\n### from " + folder.toLatin1() + '\n');
    QStringList shown, created;
    InCloneDialog([&] {
        shown = f_mkclone->CloneLines();
        QVERIFY(CreateClone());
        created = f_mkclone->CloneLines();
    });
    // When a template is found, nothing is shown before creation. Without one, the single shown
    // line is the message and the creation yields the header alone.
    if (firstLine.startsWith("###")) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(created.last(), firstLine);
    } else {
        QCOMPARE(shown, QStringList{firstLine});
        QCOMPARE(created.last(), QString(64, '#')); // header only
    }
}

void TestCloneCreation::errorsMarkTheirLines() {
    SimWindows f;
    TestLink().PollInterval = TestPollIntervalMs;
    // Each template line is one case: gnv answers and fills snv, fly fails, y reuses that failed
    // reply, a line not starting with $ is malformed, and the #$ line keeps its value as a
    // comment.
    f.windows.writeFile("controller/tarvex-nt/makeclone.txt",
                        TwoWordTemplate + "$0.1 % snv;% gnv\n"
                                          "$0.1 % x;% fly\n"
                                          "$0.1 % y;\n"
                                          "snv % z;% gna\n"
                                          "#$0.1 % setaxisno;% getaxisno\n");
    QStringList body;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        body = Body(8);
    });
    QCOMPARE(body, (QStringList{"### Dynamics", "10.000000 % snv", "# ERROR % x", "# ERROR % y",
                                "# ERROR: snv % z", "# 1 % setaxisno"}));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, QString("There 2 errors detected!"));
    QCOMPARE(Ask("1 gne"), QString("0")); // the failed query was cleared
}

void TestCloneCreation::oneQueryServesTwoLines() {
    // getncalvel answers two words. $0.1 takes the first word (2.5) for index 1 and $0.2 takes the
    // second (0.75) for index 2; the second line sends no query of its own.
    PeerWindows f({{"nidentify", "Tarvex2 2.14"},
                   {"getserialno", "52001"},
                   {"getnoptions", ""},
                   {"getoptions", "4"},
                   {"getncalvel", "2.5 0.75"},
                   {"gne", "0"},
                   {"ngsp", "1"}});
    f.windows.writeFile("controller/tarvex-nt/makeclone.txt",
                        TwoWordTemplate + "$0.1 1 % setncalvel;% getncalvel\n"
                                          "$0.2 2 % setncalvel;\n");
    QStringList lines;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        lines = f_mkclone->CloneLines();
    });
    // getnoptions answers empty here, so the options header comes from the getoptions reply 4 that
    // follows it.
    QVERIFY(lines.value(5).startsWith("# Options of the SMC-Controller: 4 "));
    // A stack left behind marks the line although gne said 0.
    QCOMPARE(lines.mid(8), (QStringList{"### Dynamics", "# ERROR 2.5 1 % setncalvel",
                                        "# ERROR 0.75 2 % setncalvel"}));
    // Opening sends gne, nclear and nidentify. The creation then asks for serial, identity and
    // options, sends one getncalvel for both template lines, and closes with gne and ngsp,
    // followed by nclear.
    QCOMPARE(f.received(),
             (QList<QByteArray>{"1 gne", "1 nclear", "1 nidentify", // opening
                                "1 getserialno", "1 nidentify", "1 getnoptions", "1 getoptions",
                                "1 getncalvel", "1 gne", "1 ngsp", "1 nclear"}));
}

// A value comes only from its own question's answer: a line that reuses a reply
// before any question was asked, and a query without an answer together with
// the line that reuses it, are marked; the end of the creation says how many.
void TestCloneCreation::linesWithoutAnAnswerAreMarkedAndCounted() {
    PeerWindows f({{"nidentify", "Tarvex2 2.14"},
                   {"getserialno", "52001"},
                   {"getnoptions", "4"},
                   {"gnv", "10.0"},
                   {"gne", "0"},
                   {"ngsp", "0"}});
    TestLink().PollInterval = TestPollIntervalMs;
    // Order matters here. The first snv line reuses a reply before any question was asked. getsw
    // is missing from the replies, so both its line and the $0.2 line reusing it fail. The last
    // line gets gnv's 10.0, kept as the peer wrote it.
    f.windows.writeFile("controller/tarvex-nt/makeclone.txt", TwoWordTemplate +
                                                                  "$0.1 % snv;\n"
                                                                  "$0.1 0 % setsw;% getsw\n"
                                                                  "$0.2 1 % setsw;\n"
                                                                  "$0.1 % snv;% gnv\n");
    QStringList lines;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        lines = f_mkclone->CloneLines();
    });
    QCOMPARE(lines.mid(8), (QStringList{"### Dynamics", "# ERROR % snv", "# ERROR 0 % setsw",
                                        "# ERROR 1 % setsw", "10.0 % snv"}));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text,
             QString("There 2 errors detected!\r2 lines got no answer from the controller; they "
                     "are marked \"# ERROR\" and are not downloaded."));
}

void TestCloneCreation::missingTemplateGivesHeaderOnlyClone() {
    SimWindows f;
    // Without the template, the dialog shows one line naming the missing file. Creation still
    // writes an eight-line header that can be saved, with no message.
    QFile::remove(f.windows.path("controller/tarvex-nt/makeclone.txt"));
    QStringList shown, created;
    InCloneDialog([&] {
        shown = f_mkclone->CloneLines();
        QVERIFY(CreateClone());
        created = f_mkclone->CloneLines();
        QVERIFY(f_mkclone->btn_save->isEnabled());
    });
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(f.windows.path("controller/tarvex-nt/makeclone.txt")));
    QCOMPARE(created.size(), 8);
    QCOMPARE(created.last(), QString(64, '#'));
    QVERIFY(f.said.messages.isEmpty());
}

void TestCloneCreation::lateCommentAndLineEditing() {
    SimWindows f;
    TestLink().PollInterval = TestPollIntervalMs;
    f.windows.writeFile("controller/tarvex-nt/makeclone.txt",
                        TwoWordTemplate + "$0.1 % snv;% gnv\n");
    const QString path = f.windows.path("late.ccf");
    bool headerEditorOpened = false;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        {
            // The step rejects the editor only if it opens. Double-clicking row 2, a header line,
            // must not open it, and the short wait gives an editor opened by mistake time to show.
            const auto opened = WhenShown(f_editccfg, [&] {
                headerEditorOpened = true;
                f_editccfg->reject();
            });
            f_mkclone->lbx_clone->setCurrentRow(2);
            f_mkclone->lbx_cloneDblClick();
            QTest::qWait(50);
        }

        const auto edit = WhenShown(f_editccfg, [] {
            QCOMPARE(f_editccfg->ed_line->text(), QString("10.000000 % snv"));
            f_editccfg->ed_line->setText("12.5 % snv");
            f_editccfg->btn_ok->click();
        });
        // Row 9 is the first body line after the eight header lines and the section title, so this
        // edit replaces the created 10.000000 value.
        f_mkclone->lbx_clone->setCurrentRow(9);
        f_mkclone->lbx_cloneDblClick();

        f_mkclone->ed_comment->setText("typed after the creation");
        f_mkclone->SaveDialog1->setDirectory(f.windows.path(""));
        SaveCloneAs(path);
    });
    QVERIFY(!headerEditorOpened);
    const QStringList saved = SavedLines(path);
    QCOMPARE(saved.size(), 11);
    QCOMPARE(saved[3].size(), 64);
    QVERIFY(saved[3].startsWith("# typed after the creation "));
    QVERIFY(saved[4].startsWith("# Serialnumber of the SMC-Controller: "));
    QCOMPARE(saved.last(), QString("12.5 % snv"));
}

void TestCloneCreation::stopKeepsThePartialClone() {
    SimWindows f;
    int shown = 0;
    InCloneDialog([&] {
        // Clicked directly rather than through CreateClone, which waits for the end, so that Stop
        // can arrive while lines are still being read.
        f_mkclone->btn_crt->click();
        QVERIFY(WaitUntil([] { return f_mkclone->lbx_clone->count() > 12; }));
        f_mkclone->btn_stop->click();
        QTest::qWait(4 * Link.PollInterval); // a line under way when Stop came is finished
        shown = f_mkclone->lbx_clone->count();
        QTest::qWait(4 * Link.PollInterval);
        QCOMPARE(f_mkclone->lbx_clone->count(), shown);
        QVERIFY(!f_mkclone->btn_save->isEnabled());
        QVERIFY(f_mkclone->btn_crt->isEnabled());
        QVERIFY(f_mkclone->btn_close->isEnabled());
    });
    // Stop took effect soon after the twelve lines the test waited for.
    QVERIFY(shown < 40);
}

void TestCloneCreation::orvanShowsTheTemplateOnly() {
    // The simulator reports axis 1 as orvan. For that controller the dialog only displays the
    // shipped template and keeps creation and the comment disabled.
    SimWindows f({"--axes", "1 orvan"});
    QCOMPARE(Link.Controller.shownWord(), QString("orvan"));
    const QStringList templateLines =
        ReadTextLines(f.windows.path("controller/orvan/makeclone.txt")).value_or(QStringList{});
    QVERIFY(!templateLines.isEmpty());
    QStringList shown;
    bool creates = true;
    InCloneDialog([&] {
        shown = f_mkclone->CloneLines();
        creates = f_mkclone->btn_crt->isEnabled() || f_mkclone->ed_comment->isEnabled();
    });
    QCOMPARE(shown, templateLines);
    QVERIFY(!creates);
}

void TestCloneCreation::lostLinkEndsTheCreation() {
    PeerWindows f({{"nidentify", "Tarvex2 2.14"}, {"gne", "0"}, {"ngsp", "0"}});
    // The answer scripted for getpitch is where the link is lost. nclear goes unanswered and every
    // other line answers 0, so the creation runs up to getpitch.
    f.peer.setScript([](const QByteArray &line) {
        if (line.endsWith("getpitch"))
            return ScriptedPeer::Answer{"", 0, true};
        if (line.endsWith("nidentify"))
            return ScriptedPeer::Answer{"Tarvex2 2.14\r\n"};
        if (line.endsWith("nclear"))
            return ScriptedPeer::Answer{};
        return ScriptedPeer::Answer{"0\r\n"};
    });
    QStringList lines;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        lines = f_mkclone->CloneLines();
        QVERIFY(f_mkclone->btn_close->isEnabled());
        QVERIFY(!f_mkclone->btn_save->isEnabled());
    });
    // Fewer than 20 lines shows the creation ended at the lost link. Close stays usable, and the
    // partial clone cannot be saved.
    QVERIFY(lines.size() < 20);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, LostLinkText());
    QVERIFY(!Link.LinkOpen); // ended as Disconnect ends it
}

// One name for the window's proposal and tarvexctl's backup.
void TestCloneCreation::cloneFileNames_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("name");
    // Serials are padded to eight characters with leading zeros, and longer ones are kept whole. A
    // blank serial becomes noserial. The serial ../x y is padded to 00../x y, and then its slash
    // and space become underscores.
    QTest::newRow("padded") << "52002" << 2 << "00052002_Axis2.ccf";
    QTest::newRow("long") << "123456789" << 16 << "123456789_Axis16.ccf";
    QTest::newRow("none") << " " << 1 << "noserial_Axis1.ccf";
    QTest::newRow("no path in it") << "../x y" << 3 << "00.._x_y_Axis3.ccf";
}

void TestCloneCreation::cloneFileNames() {
    QFETCH(QString, serial);
    QFETCH(int, axis);
    QTEST(CloneFileName(serial, axis), "name");
}

TARVEX_TEST_MAIN(TestCloneCreation)
#include "tst_clonecreation.moc"
