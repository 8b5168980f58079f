/*
 * Tests the closed-loop encoder diagnostic window and its EncoderRun. One test runs it end to end
 * against the simulator and checks the exact command sequence in the traffic log, the shown
 * extremes, the plot and the saved bitmap. The others use a scripted single-axis controller. They
 * check that ending a run by Stop, Escape or closing sends the stop character and restores the
 * velocity, that unreadable replies start no move, that polling pauses while the window is open,
 * and how unanswered samples are counted.
 */
#include "diag/u_cldiag.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// Two minutes, enough for a full run of 550 samples on the simulator.
constexpr int RunTimeoutMs = 120000;
// What every ended run that read a velocity must leave last on the wire: the stop character, then
// the velocity read at the start set back on axis 1.
const QByteArray StopAndRestore = "\x03\r\n10.000000 1 snv\r\n";

// A closed-loop axis 1 that answers the diagnostic's questions with fixed lines;
// an empty answer stays unanswered.
struct Controller {
    // unansweredSamples replaces the script through this pointer after construction.
    std::unique_ptr<ScriptedPeer> peer = std::make_unique<ScriptedPeer>(ScriptedPeer::Kind::Tcp);

    Controller(const QByteArray &velocity, const QByteArray &period) {
        // Answers by the last word of the line. Velocity and period come from the test, the sample
        // and identify replies are fixed, and an empty velocity or period leaves that query
        // unanswered.
        peer->setScript([velocity, period](const QByteArray &line) {
            const QByteArray word = line.split(' ').last();
            const QByteArray answer = word == "gnv"           ? velocity
                                      : word == "getclperiod" ? period
                                      : word == "a"           ? QByteArray("1200 -3400")
                                      : word == "nidentify"   ? QByteArray("Tarvex2 2.14")
                                                              : QByteArray();
            // No line ending is added to an empty answer, so it stays a non-reply rather than
            // becoming a blank line.
            return ScriptedPeer::Answer{answer.isEmpty() ? QByteArray() : answer + "\r\n"};
        });
        // The destructor resets the link and log again, so one test's connection does not carry
        // into the next.
        ResetLinkAndLog();
        // As a scan leaves it: the link proves where a missing reply leaves it
        // with the identify.
        ConnectScanned(*peer, 1, "Tarvex2 2.14");
        TestLink().CurrentAxis = 1;
    }
    ~Controller() { ResetLinkAndLog(); }
    QByteArray received() const { return peer->received(); }
    // Counts sample requests for axis 1 by their exact wire form.
    qsizetype samplesAsked() const { return received().count(" 1 a\r\n"); }
};

// The lines the program sent, read back from the traffic log.
QStringList sentLines(const QString &logPath) {
    QFile log(logPath);
    // An unopened log gives an empty list, so the search for the move fails with an empty dump
    // instead of reading nothing silently.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList sent;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw);
        // The text starts three characters after the first space. Empty lines, and lines whose
        // text begins "  >", are not sent lines and are dropped.
        const QString text = line.mid(line.indexOf(' ') + 3); // after the time stamp
        if (!line.isEmpty() && !text.startsWith("  >"))
            sent << text;
    }
    return sent;
}

// For example, "sin high = 31000" with caption "sin high = " gives 31000. A label without the
// caption, including an empty one, gives 0.
int labelValue(const QLabel *label, const QString &caption) {
    if (!label->text().startsWith(caption))
        return 0;
    return label->text().mid(caption.size()).toInt();
}

// Idle means the sampling timer has stopped, Start and Close can be used, and Stop cannot.
bool idle(const Tf_cldiag &dialog) {
    return !dialog.Timer1->isActive() && dialog.btn_diag->isEnabled() &&
           dialog.btn_close->isEnabled() && !dialog.btn_stop->isEnabled();
}

enum class Ending { StopButton, EscapeKey, WindowClosed };

// WindowClosed hides the dialog; the other two endings leave it shown.
void end(Tf_cldiag &dialog, Ending ending) {
    if (ending == Ending::StopButton)
        dialog.btn_stop->click();
    else if (ending == Ending::EscapeKey)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
}
} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(SampleOutcome)

class TestClDiag : public QObject {
    Q_OBJECT
private slots:
    void fullRunOnTheDemoBus();
    void endingMidRun_data();
    void endingMidRun();
    void stopInsideTheStopIsRefused();
    void endingWhileStarting_data();
    void endingWhileStarting();
    void unreadableReplyStartsNothing_data();
    void unreadableReplyStartsNothing();
    void closingBeforeAnyRunSendsOnlyTheStop_data();
    void closingBeforeAnyRunSendsOnlyTheStop();
    void menuPausesPollingWhileOpen();
    void unansweredSamples_data();
    void unansweredSamples();
};

void TestClDiag::fullRunOnTheDemoBus() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.installControllerData();
    f_main->show();
    SimProcess sim;
    sim.useTcp();
    TestLink().LastController = 3;
    f_main->mi_connectClick();
    QCOMPARE(Link.CurrentAxis, 1);
    QVERIFY(f_main->mi_cldiag->isEnabled());
    f_main->Timer1->stop(); // the menu entry does this; the window is driven directly here
    QVERIFY(OpenDebugLog(windows.path(".")));
    // With logging on, each line the program sends goes to debug.txt in the fixture directory,
    // which sentLines reads back after CloseDebugLog.
    DebugLog.DebugOn = true;

    f_cldiag->show();
    QVERIFY(!f_cldiag->btn_save->isEnabled());
    // Picks the first plot view before Start; the view group is then disabled for the run.
    f_cldiag->rg_x_item[0]->setChecked(true);
    f_cldiag->btn_diagClick();
    QVERIFY(f_cldiag->Timer1->isActive());
    QVERIFY(!f_cldiag->rg_x->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(idle(*f_cldiag), RunTimeoutMs);
    QCOMPARE(f_cldiag->run().samplesTaken(), 550);

    // Five periods of 0.02 mm at a fifth of them per second, then stop and restore.
    CloseDebugLog();
    const QStringList sent = sentLines(windows.path("debug.txt"));
    const qsizetype move = sent.indexOf("0.100000 1 nr");
    // On failure, the first 40 logged lines are printed to show where the sequence went wrong.
    QVERIFY2(move > 0, qPrintable(sent.mid(0, 40).join('|')));
    // The velocity is read first so that it can be restored, then the period. With a 0.02 period,
    // the move is 5 × 0.02 = 0.1 and the velocity 0.02 / 5 = 0.004.
    QCOMPARE(sent.mid(move - 3, 3), (QStringList{" 1 gnv", " 1 getclperiod", "0.004000 1 snv"}));
    QCOMPARE(sent.mid(move + 1, 550), QStringList(550, " 1 a"));
    // Nothing follows the stop and restore, so no sample request went out after the run ended.
    QCOMPARE(sent.mid(move + 551), (QStringList{"\x03", "10.000000 1 snv"}));

    // The simulated encoder swings near full scale in both tracks.
    const int sinLow = labelValue(f_cldiag->lb_xlow, "sin low = ");
    const int sinHigh = labelValue(f_cldiag->lb_xhigh, "sin high = ");
    const int cosLow = labelValue(f_cldiag->lb_ylow, "cos low = ");
    const int cosHigh = labelValue(f_cldiag->lb_yhigh, "cos high = ");
    // The lows are negated so that one range check, above 29000 and at most 32767, covers all four
    // extremes.
    for (int extreme : {sinHigh, cosHigh, -sinLow, -cosLow})
        QVERIFY2(extreme > 29000 && extreme <= 32767, qPrintable(QString::number(extreme)));

    // What is saved is what is shown.
    const QImage shown = f_cldiag->Image1->pixmap().toImage();
    // Takes x from a sine of 0 and y from a cosine of -30000. A red pixel there shows the
    // Lissajous curve was drawn before the shown and saved images are compared.
    QCOMPARE(shown.pixelColor(PlotCoordinate(0), PlotCoordinate(-30000)), QColor(255, 0, 0));
    {
        // The save dialog is modal, so it is accepted from the callback that runs once it shows.
        const auto save = WhenModalShows([] {
            QMetaObject::invokeMethod(f_cldiag->SaveDialog1, "done", Q_ARG(int, QDialog::Accepted));
        });
        f_cldiag->btn_saveClick();
    }
    const QImage saved(windows.path("Diagnose.bmp"));
    QVERIFY(!saved.isNull());
    // Both images are converted to 32-bit RGB, so a format difference from the bitmap file does
    // not fail the comparison.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
    // No message was raised during the run or the save.
    QVERIFY(said.messages.isEmpty());

    // The controller really got its velocity back and rests.
    QCOMPARE(Query(QString(), "gnv", 1).text(), QString("10.000000"));
    const Answer status = Query(QString(), "nst", 1);
    QVERIFY(status);
    QCOMPARE(status.text().toInt() & 1, 0);
    f_cldiag->close();
}

void TestClDiag::endingMidRun_data() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Stop") << Ending::StopButton;
    QTest::newRow("Escape") << Ending::EscapeKey;
    QTest::newRow("window closed") << Ending::WindowClosed;
}

void TestClDiag::endingMidRun() {
    QFETCH(Ending, ending);
    // Velocity 10 and period 0.02, so the start succeeds and any stop must restore 10.000000.
    Controller controller("10.000000", "0.020000");
    Tf_cldiag dialog;
    dialog.show();
    dialog.btn_diagClick();
    // Waits until sampling has begun, so that the ending falls mid-run rather than during the
    // start.
    QTRY_VERIFY(dialog.run().samplesTaken() >= 5);

    end(dialog, ending);

    QVERIFY(!dialog.Timer1->isActive());
    QVERIFY(controller.received().endsWith(StopAndRestore));
    // The request count is taken after the ending and again 200 ms later. An equal count shows
    // that no timer tick asked for another sample.
    const qsizetype asked = controller.samplesAsked();
    QTest::qWait(200);
    QCOMPARE(controller.samplesAsked(), asked);
    QVERIFY(dialog.lb_xlow->text().isEmpty()); // an ended run shows no results
    // Only closing hides the window; Stop and Escape leave it open and idle.
    QCOMPARE(dialog.isVisible(), ending != Ending::WindowClosed);
    if (ending != Ending::WindowClosed)
        QVERIFY(idle(dialog));
}

// Escape repeats while the stop waits: the second stop, and a Start after it,
// must not end the run under the first one or begin another.
void TestClDiag::stopInsideTheStopIsRefused() {
    Controller controller("10.000000", "0.020000");
    Tf_cldiag dialog;
    dialog.show();
    dialog.btn_diagClick();
    QTRY_VERIFY(dialog.run().samplesTaken() >= 5);
    const qsizetype stopsBefore = controller.received().count("\x03\r\n");
    const qsizetype startsBefore = controller.received().count(" 1 gnv\r\n");
    // A zero timer fires only once an event loop runs, which the first stop's wait provides. The
    // second Escape and the Start click therefore arrive while that stop is still in progress.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.btn_diag->click();
    });
    end(dialog, Ending::EscapeKey);

    // Exactly one stop character went out for both Escapes, and no new "gnv" was sent, so Start
    // was refused.
    QCOMPARE(controller.received().count("\x03\r\n") - stopsBefore, 1);
    QCOMPARE(controller.received().count(" 1 gnv\r\n"), startsBefore);
    QVERIFY(controller.received().endsWith(StopAndRestore));
    QVERIFY(idle(dialog));
    // Nothing keeps the link held once the stop has finished.
    QVERIFY(!LinkHeld());
}

void TestClDiag::endingWhileStarting_data() {
    // Reuses the three endings of the mid-run test.
    endingMidRun_data();
}

// The short waits between the starting commands let the operator end the run;
// then the move must not go out after all.
void TestClDiag::endingWhileStarting() {
    QFETCH(Ending, ending);
    Controller controller("10.000000", "0.020000");
    Tf_cldiag dialog;
    dialog.show();
    // Queued before Start so that it fires in the first wait of the start sequence, before the
    // move is sent.
    QTimer::singleShot(0, &dialog, [&dialog, ending] { end(dialog, ending); });
    dialog.btn_diagClick();
    // Gives any late move or sample request 100 ms to appear before checking that none did.
    QTest::qWait(100);
    QVERIFY(!controller.received().contains(" nr\r\n"));
    // The velocity was read before the ending, so it is still restored.
    QVERIFY(controller.received().endsWith(StopAndRestore));
    QCOMPARE(controller.samplesAsked(), 0);
    QVERIFY(!dialog.Timer1->isActive());
    if (ending != Ending::WindowClosed)
        QVERIFY(idle(dialog));
}

void TestClDiag::unreadableReplyStartsNothing_data() {
    QTest::addColumn<QByteArray>("velocity");
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QByteArray>("onStop");
    // An unreadable period comes after the velocity has been read, so Stop restores that velocity.
    // An unreadable velocity leaves only the stop character.
    QTest::newRow("period not a number")
        << QByteArray("10.000000") << QByteArray("abc") << StopAndRestore;
    QTest::newRow("no period") << QByteArray("10.000000") << QByteArray() << StopAndRestore;
    // Without a velocity to restore the axis would be left creeping.
    QTest::newRow("no velocity") << QByteArray() << QByteArray("0.020000")
                                 << QByteArray("\x03\r\n");
    QTest::newRow("velocity garbled")
        << QByteArray("E12") << QByteArray("0.020000") << QByteArray("\x03\r\n");
}

void TestClDiag::unreadableReplyStartsNothing() {
    QFETCH(QByteArray, velocity);
    QFETCH(QByteArray, period);
    QFETCH(QByteArray, onStop);
    Controller controller(velocity, period);
    Tf_cldiag dialog;
    dialog.show();
    dialog.btn_diagClick();
    // Neither the velocity change nor the move goes out when a reply cannot be read.
    QVERIFY(!controller.received().contains(" snv\r\n"));
    QVERIFY(!controller.received().contains(" nr\r\n"));
    QVERIFY(!dialog.Timer1->isActive());
    // Only Stop leads back from a run that did not start.
    QVERIFY(dialog.btn_stop->isEnabled());
    QVERIFY(!dialog.btn_diag->isEnabled());
    // Only the bytes sent after this point are compared with the expected stop.
    const qsizetype before = controller.received().size();
    dialog.btn_stop->click();
    QCOMPARE(controller.received().mid(before), onStop);
    QVERIFY(idle(dialog));
}

void TestClDiag::closingBeforeAnyRunSendsOnlyTheStop_data() {
    QTest::addColumn<bool>("earlierRun");
    QTest::newRow("first opening") << false;
    QTest::newRow("a run in an earlier opening") << true;
}

// The velocity belongs to the run that read it: an opening closed without a run
// of its own never sends one, also not that of a run in an earlier opening.
void TestClDiag::closingBeforeAnyRunSendsOnlyTheStop() {
    QFETCH(bool, earlierRun);
    Controller controller("10.000000", "0.020000");
    Tf_cldiag dialog;
    // The earlier run reads 10.000000 and is ended by closing, which restores it then. The
    // reopened window must not send that velocity again.
    if (earlierRun) {
        dialog.show();
        dialog.btn_diagClick();
        QTRY_VERIFY(dialog.run().samplesTaken() >= 5);
        dialog.close();
    }
    const qsizetype before = controller.received().size();
    dialog.show();
    dialog.btn_close->click();
    QVERIFY(!dialog.isVisible());
    // Allows 50 ms for any late line before comparing.
    QTest::qWait(50);
    QCOMPARE(controller.received().mid(before), QByteArray("\x03\r\n"));
}

void TestClDiag::menuPausesPollingWhileOpen() {
    MessageRecorder said;
    WindowsFixture windows;
    Controller controller("10.000000", "0.020000");
    // Polling runs before the menu opens the window, so the checks below see it stopped while the
    // window is open and running again afterwards.
    f_main->Timer1->start();
    bool pollingWhileOpen = true;
    // The window opens modally from the menu. The polling state is therefore sampled, and the
    // window closed, in the callback that runs when it shows; trigger returns only after that.
    const auto close = WhenModalShows([&pollingWhileOpen] {
        pollingWhileOpen = f_main->Timer1->isActive();
        f_cldiag->btn_close->click();
    });
    f_main->mi_cldiag->setEnabled(true);
    f_main->mi_cldiag->trigger();
    QVERIFY(!pollingWhileOpen);
    QVERIFY(f_main->Timer1->isActive());
}

void TestClDiag::unansweredSamples_data() {
    QTest::addColumn<int>("missingFrom"); // the first sample without an answer, counted from 1
    QTest::addColumn<int>("missingTo");   // the last one
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<SampleOutcome>("last");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("missed");
    QTest::newRow("one sample missed")
        << 3 << 3 << false << SampleOutcome::Complete << EncoderRun::SampleCount << 1;
    QTest::newRow("controller falls silent")
        << 21 << EncoderRun::SampleCount << false << SampleOutcome::Silent
        << 20 + EncoderRun::SilentAfterMissed << EncoderRun::SilentAfterMissed;
    QTest::newRow("connection closes") << 10 << 10 << true << SampleOutcome::LinkLost << 9 << 0;
}

// A missing answer is never a sample: it is counted and left out of the
// extremes (a sample read as 0 would show as "sin high = 0" here).
void TestClDiag::unansweredSamples() {
    QFETCH(int, missingFrom);
    QFETCH(int, missingTo);
    QFETCH(bool, hangUp);
    QFETCH(SampleOutcome, last);
    QFETCH(int, taken);
    QFETCH(int, missed);
    Controller controller("10.000000", "0.020000");
    int asked = 0;
    // Velocity and period are answered for the start, and identify for the link's check after a
    // miss. Only sample requests numbered missingFrom to missingTo get no reply, and they close
    // the connection when hangUp is set.
    controller.peer->setScript([&](const QByteArray &line) {
        const QByteArray word = line.split(' ').last();
        if (word == "gnv" || word == "getclperiod")
            return ScriptedPeer::Answer{word == "gnv" ? "10.000000\r\n" : "0.020000\r\n"};
        if (word == "nidentify") // the link's proof after the missed sample
            return ScriptedPeer::Answer{"Tarvex2 2.14\r\n"};
        if (word != "a")
            return ScriptedPeer::Answer{};
        ++asked;
        if (asked >= missingFrom && asked <= missingTo)
            return ScriptedPeer::Answer{{}, 0, hangUp};
        return ScriptedPeer::Answer{"-1200 3400\r\n"};
    });
    EncoderRun run;
    // Drives EncoderRun directly, without the window, in the Xyt view.
    QCOMPARE(run.begin(1, PlotView::Xyt).outcome, StartOutcome::Started);
    SampleOutcome outcome = SampleOutcome::Taken;
    // Samples until the run reports something other than a taken or missed sample: completion,
    // silence or a lost link.
    while (outcome == SampleOutcome::Taken || outcome == SampleOutcome::Missed)
        outcome = run.takeSample(PlotView::Xyt);
    QCOMPARE(outcome, last);
    QCOMPARE(run.samplesTaken(), taken);
    QCOMPARE(run.samplesMissed(), missed);
    // Each answered sample reads -1200 and 3400, so with misses left out these bounds stay at
    // exactly those values. A miss read as 0 would raise the sine high to 0.
    QCOMPARE(run.extremes().sine.high, -1200);
    QCOMPARE(run.extremes().cosine.low, 3400);
    run.end();
}

TARVEX_TEST_MAIN(TestClDiag)
#include "tst_cldiag.moc"
