/*
 * Runs whole transfers through the main window against a simulated controller and checks that axis
 * 1's changed values arrive unchanged on another axis. ReadBack asks the same query list for any
 * axis, so two axes can be compared as string lists. One test clones axis 1 onto axis 2 and then
 * restarts the simulator on the same state file. The other exports axis 1's settings and downloads
 * them to axis 3.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transferfixture.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What a transfer must carry from one axis to another.
const QStringList Queries{"gnv",         "gna",       "getnstopdecel", "getncalvel",
                          "getnrmvel",   "getpitch",  "getsw",         "getinilimit",
                          "getnpowerup", "3 # getuv", "2 # getsp"};

QStringList ReadBack(int axis) {
    QStringList values;
    // query is taken by value, so the edits below leave Queries untouched. For axis 1, "gnv"
    // becomes "1 gnv" and "3 # getuv" becomes "3 1 getuv".
    for (QString query : Queries) {
        if (!query.contains('#'))
            query.prepend("# ");
        values << Ask(query.replace('#', QString::number(axis)));
    }
    return values;
}

// Gives axis 1 values that differ from the factory's.
void ChangeAxisOne() {
    for (const char *line :
         {"25 1 snv", "250 1 sna", "300 1 setnstopdecel", "3 1 1 setncalvel", "0.75 2 1 setnrmvel",
          "1 1 1 setsw", "-20 80 1 setinilimit", "5 1 setnpowerup", "7 3 1 setuv", "1.5 2 1 setsp"})
        Tell(line);
}

void SelectAxis(int axis) {
    // Moving the axis spin box must switch the link's current axis, which the transfer that
    // follows relies on.
    f_main->spe_axis->setValue(axis);
    QCOMPARE(Link.CurrentAxis, axis);
}
} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void cloneOfAxisOneOnAxisTwoSurvivesARestart();
    void exportOfAxisOneDownloadedToAxisThree();
};

void TestRoundTrip::cloneOfAxisOneOnAxisTwoSurvivesARestart() {
    // The simulator keeps its state in flash.txt inside this temporary folder. The inner block
    // ends the first SimWindows before the second starts on the same file, so the last check shows
    // that the downloaded values outlived the restart.
    QTemporaryDir flash;
    const QString state = flash.filePath("flash.txt");
    QStringList onAxisTwo;
    {
        SimWindows f({"--state", state});
        TestLink().PollInterval = TestPollIntervalMs;
        ChangeAxisOne();
        const QStringList source = ReadBack(1);
        QVERIFY(source != ReadBack(2));
        // Axis 1's scale factor is set to 2, so the later check on axis 2 shows that the clone
        // carries it.
        SetScaleFactor(1, 2);
        f.installDataFolder("clonecfg");

        InCloneDialog([] {
            QVERIFY(CreateClone("round trip"));
            SaveCloneAs("axis1");
        });
        QVERIFY(f.said.messages.isEmpty());

        SelectAxis(2);
        // Another serial number is shown, not asked; then "Save clone-parameters to the SMC?"
        f.said.answerYes = true;
        QString errors, identity;
        InCloneDownload("axis1.ccf", [&] {
            f_dlclone->btn_down->click();
            errors = f_dlclone->lb_error->text();
            identity = f_dlclone->lb_identity->text();
        });
        QCOMPARE(errors, QString("CFG-Errors = 0"));
        QVERIFY2(identity.contains("the clone was made of serial number 52001, the axis has 52002"),
                 qPrintable(identity));
        // Only the save question is asked; the serial mismatch appears in the identity label
        // without a question.
        QCOMPARE(f.said.messages.size(), 1);
        QCOMPARE(f.said.messages[0].text, QString("Save clone-parameters to the SMC?"));
        onAxisTwo = ReadBack(2);
        QCOMPARE(onAxisTwo, source);
        QCOMPARE(ScaleFactorOf(2), 2.0);
        QVERIFY(f_main->lb_scalefac->text().contains(ShownScaleFactor(2)));
    }
    SimWindows restarted({"--state", state});
    QCOMPARE(ReadBack(2), onAxisTwo);
}

void TestRoundTrip::exportOfAxisOneDownloadedToAxisThree() {
    SimWindows f;
    TestLink().PollInterval = TestPollIntervalMs;
    f.installDataFolder("export");
    ChangeAxisOne();
    const QStringList source = ReadBack(1);
    // This check shows the download really changes axis 3 rather than finding the values already
    // there.
    QVERIFY(source != ReadBack(3));

    const QString file = ExportSettings("axis1.txt");
    QVERIFY(!file.isEmpty());
    SelectAxis(3);
    // Made of axis 1's serial number: sent without a question.
    DownloadSettingsFile("axis1.txt");
    QCOMPARE(ReadBack(3), source);
    // gne is the error check, and "0" means the controller recorded no error during the download.
    QCOMPARE(Ask("3 gne"), QString("0"));
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY2(f.said.messages[0].text.endsWith(" lines sent, 0 not confirmed."),
             qPrintable(f.said.messages[0].text));
}

TARVEX_TEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
