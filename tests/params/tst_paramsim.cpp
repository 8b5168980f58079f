/*
 * Drives the real parameter dialogs through the main window against either an smcsim process
 * reached over TCP or a scripted peer. Most tests open a dialog from its menu and let InDialog
 * make edits once the opening read is over. They then press Set and reopen the dialog to see which
 * values the controller kept. A refused value is expected painted red and replaced by the value
 * read back, while accepted ones come back in six-decimal form. One test instead loads each type's
 * command table and checks that every command an offered dialog uses is listed with the reply
 * count the dialog relies on.
 */
#include "diag/u_speedmode.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/controlstate.h"
#include "mainwin/u_main.h"
#include "paintedred.h"
#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"
#include "params/u_radiogroup.h"
#include "simprocess.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
// Upper bound, in milliseconds, for one dialog session to finish its opening read and run its
// steps.
constexpr int DialogTimeoutMs = 30000;

// The main window connected to a running smcsim with the shipped data files.
struct SimBench {
    // Collects the messages shown during a test; tests expect it to be empty or to hold exactly
    // the one message they expect.
    MessageRecorder said;
    WindowsFixture windows;
    // Declared last, so it is destroyed before the window fixture and the recorder.
    std::unique_ptr<SimProcess> sim;

    // axes becomes the simulator's --axes argument, such as "1-2 tarvex" or "1 orvan". The
    // controller data is installed and the main window shown before the process starts, and
    // LastController is set before the connect click.
    explicit SimBench(const QString &axes, int lastController) {
        windows.installControllerData();
        f_main->show();
        sim = std::make_unique<SimProcess>(QStringList{"--axes", axes});
        sim->useTcp();
        TestLink().LastController = lastController;
        f_main->mi_connectClick();
    }
};

// Opens a dialog the operator's way and runs the steps once its opening read is
// over; the dialog is closed afterwards, or given up on after a generous bound so
// that a fault cannot hang the suite. True when the steps ran.
bool InDialog(const std::function<void()> &open, TParamDialog *dialog,
              const std::function<void()> &steps) {
    bool ran = false;
    // open() is expected to block while the dialog runs modally, so this poll's timeouts arrive
    // inside the dialog's own event loop. The local timer, deadline and flag all outlive that
    // loop.
    QTimer poll;
    const QDeadlineTimer deadline(DialogTimeoutMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Steps wait until this dialog is the active modal widget and its opening read is no
        // longer busy.
        if (QApplication::activeModalWidget() == dialog && !dialog->busy()) {
            poll.stop();
            // A failed QVERIFY inside steps returns only from that lambda, so ran is still set and
            // the dialog still closes.
            steps();
            ran = true;
            // Closing through the Close button takes the same path as the operator.
            dialog->btn_close->click();
        } else if (deadline.hasExpired()) {
            poll.stop();
            // Rejecting ends the modal run without steps, so ran stays false and the caller's
            // QVERIFY fails.
            dialog->done(QDialog::Rejected);
        }
    });
    poll.start(5);
    open();
    return ran;
}

} // namespace

class TestParamSim : public QObject {
    Q_OBJECT
private slots:
    // The C locale makes expected numbers use a decimal point, while typed commas such as "12,5"
    // must still be read as 12.5.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void launchSequence();
    void dialogCommandsInEveryTable_data();
    void dialogCommandsInEveryTable();
    void dynamicsRoundTrip_data();
    void dynamicsRoundTrip();
    void stageRoundTrip_data();
    void stageRoundTrip();
    void closedLoopRoundTrip();
    void powerUpRoundTrip_data();
    void powerUpRoundTrip();
    void powerUpWithoutTheCommand();
    void userVariablesRoundTrip_data();
    void userVariablesRoundTrip();
};

// Checks, against a scripted peer, what opening a dialog does. Polling by Timer1 stops and the
// speed-mode window hides while the dialog is open. A Ctrl+C goes out before the first read, and
// polling resumes when the dialog closes.
void TestParamSim::launchSequence() {
    MessageRecorder said;
    WindowsFixture windows;
    windows.installControllerData();
    f_main->show();
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // The peer identifies as a tarvex controller and stays silent to anything starting with the
    // Ctrl+C byte. It answers "0" to every other line, so the velocity field shows "0".
    peer.setScript([](const QByteArray &line) {
        if (line == "1 nidentify")
            return ScriptedPeer::Answer{"Tarvex 1.62\r\n"};
        if (line.startsWith('\x03'))
            return ScriptedPeer::Answer{};
        return ScriptedPeer::Answer{"0\r\n"};
    });
    PointLinkAt(peer);
    TestLink().LastController = 1;
    f_main->mi_connectClick();
    QVERIFY(f_main->mi_dynp->isEnabled());
    QVERIFY(f_main->Timer1->isActive());
    f_speedmode->show();
    bool pollingOff = false;
    QVERIFY(InDialog([] { f_main->mi_dynp->trigger(); }, f_cfg_dynamic_parm,
                     [&] {
                         pollingOff = !f_main->Timer1->isActive();
                         QVERIFY(!f_speedmode->isVisible());
                         QCOMPARE(f_main->history().lines().last(), QString("Ctrl+c"));
                         QCOMPARE(f_cfg_dynamic_parm->ed_vel->text(), QString("0"));
                     }));
    QVERIFY(pollingOff);
    QVERIFY(f_main->Timer1->isActive());
    const QByteArray wire = peer.received();
    // The first read, " 1 gnv", must come after the Ctrl+C line on the wire.
    const qsizetype stop = wire.indexOf("\x03\r\n");
    QVERIFY(stop >= 0);
    QVERIFY(wire.indexOf(" 1 gnv\r\n", stop) > stop);

    f_main->Timer1->stop(); // the state found is the state given back
    // Empty steps still require the stages dialog to finish its opening read within the bound.
    QVERIFY(InDialog([] { f_main->mi_stageClick(); }, f_stages, [] {}));
    QVERIFY(!f_main->Timer1->isActive());
}

// Every command a dialog sends is in the command table of every type whose menu
// offers the dialog, with the reply count the dialog relies on.
void TestParamSim::dialogCommandsInEveryTable_data() {
    QTest::addColumn<QString>("type");
    for (const char *type : {"tarvex", "tarvex-nt", "orvan", "dravik", "kalvion"})
        QTest::newRow(type) << type;
}

// ComputeControlStates gives the menus a connected type with an axis present offers; only those
// dialogs' commands are checked against that type's table.
void TestParamSim::dialogCommandsInEveryTable() {
    QFETCH(QString, type);
    const ControlStates offered = ComputeControlStates(
        {.axisPresent = true, .connected = true, .traits = ShippedTraits(type)});
    // orvan uses "gsd" and "ssd" for stop deceleration and also needs "ge", the command its error
    // drain asks.
    const bool orvan = type == "orvan";
    struct Dialog {
        bool offered;
        QStringList reads;
        QStringList sets;
    };
    // Each entry pairs a control-state flag with a dialog's read commands, which must answer one
    // line, and its set commands, which must answer none.
    const Dialog dialogs[] = {
        {offered.axisConnected,
         {"gnv", "gna", orvan ? "gsd" : "getnstopdecel", "getncalvel", "getnrmvel", "gne", "ngsp"},
         {"snv", "sna", orvan ? "ssd" : "setnstopdecel", "setncalvel", "setnrmvel", "nclear"}},
        {offered.axisConnected,
         {"getaxis", "getpitch", "getsw", "getncalswdist", "getmotiondir", "getinilimit"},
         {"setaxis", "setpitch", "setsw", "setncalswdist", "setmotiondir", "setinilimit"}},
        {offered.closedLoopMenu,
         {"getcloop", "getselpos", "getclperiod", "getsp", "getclwindow", "getclwintime"},
         {"setaxis", "setcloop", "setselpos", "setclperiod", "setsp", "setclwindow",
          "setclwintime"}},
        {offered.powerup, {"getnpowerup"}, {"setnpowerup"}},
        {offered.userVariables, {"getuv"}, {"setuv"}},
    };
    QVERIFY(LoadCommandTable(SourceDataDir(), type));
    // A command counts only when it is found, usable and declares exactly the expected number of
    // reply lines.
    const auto answersWith = [](const QString &command, int replyLines) {
        const auto entry = FindCommand(CommandTable, command);
        return entry && entry->usable() && entry->replyLines == replyLines;
    };
    if (orvan)
        QVERIFY(answersWith("ge", 1));
    for (const Dialog &dialog : dialogs) {
        if (!dialog.offered)
            continue;
        for (const QString &read : dialog.reads)
            QVERIFY2(answersWith(read, 1), qPrintable(read));
        for (const QString &set : dialog.sets)
            QVERIFY2(answersWith(set, 0), qPrintable(set));
    }
    // CommandTable is shared, so clearing it keeps one row's type from carrying into the next row.
    CommandTable.clear();
}

void TestParamSim::dynamicsRoundTrip_data() {
    QTest::addColumn<QString>("axes");
    QTest::newRow("tarvex") << "1-2 tarvex";
    QTest::newRow("tarvex-nt") << "1-2 tarvex-nt";
    QTest::newRow("orvan") << "1 orvan";
    QTest::newRow("dravik") << "1-2 dravik";
    QTest::newRow("kalvion") << "1-2 kalvion";
}

void TestParamSim::dynamicsRoundTrip() {
    QFETCH(QString, axes);
    // Axes 1 and 2 exist, and the bench starts with LastController 2.
    SimBench bench(axes, 2);
    Tf_cfg_dynamic_parm *dialog = f_cfg_dynamic_parm;
    const auto open = [] { f_main->mi_dynpClick(); };
    QVERIFY(InDialog(open, dialog, [dialog] {
        // 200 and 0.5 are the values the opening read finds before anything is set.
        QCOMPARE(dialog->ed_stpdcl->text(), QString("200.000000"));
        QCOMPARE(dialog->ed_calout->text(), QString("0.500000"));
        dialog->spe_axis->setValue(2);
        // Changing the axis rereads the dialog, so the edits wait until it is idle again.
        QTRY_VERIFY(!dialog->busy());
        dialog->ed_vel->setText("12,5");
        dialog->ed_acc->setText("5000");
        dialog->ed_stpdcl->setText("20000"); // beyond what the controller accepts
        dialog->ed_calin->setText("3");
        dialog->ed_rmout->setText("0.25");
        dialog->btn_setClick();
        // The refused stop deceleration is painted red and shows the 200 read back. Every other
        // field stays unpainted, including "ed_rmin", which was not edited.
        QVERIFY(PaintedRed(dialog->ed_stpdcl));
        QCOMPARE(dialog->ed_stpdcl->text(), QString("200.000000"));
        for (QLineEdit *field : {dialog->ed_vel, dialog->ed_acc, dialog->ed_calin,
                                 dialog->ed_calout, dialog->ed_rmin, dialog->ed_rmout})
            QVERIFY2(!PaintedRed(field), qPrintable(field->objectName()));
    }));
    // Makes the reopened dialog read the axis the values were written to, as the expectations
    // below require.
    TestLink().CurrentAxis = 2;
    QVERIFY(InDialog(open, dialog, [dialog] {
        QCOMPARE(dialog->ed_vel->text(), QString("12.500000"));
        QCOMPARE(dialog->ed_acc->text(), QString("5000.000000"));
        QCOMPARE(dialog->ed_stpdcl->text(), QString("200.000000"));
        QCOMPARE(dialog->ed_calin->text(), QString("3.000000"));
        QCOMPARE(dialog->ed_calout->text(), QString("0.500000"));
        QCOMPARE(dialog->ed_rmout->text(), QString("0.250000"));
        // Reopening clears the red mark, and the refused value stays at 200.
        QVERIFY(!PaintedRed(dialog->ed_stpdcl));
    }));
    // Refused values are reported only by painting, so no message was recorded.
    QVERIFY(bench.said.messages.isEmpty());
}

void TestParamSim::stageRoundTrip_data() {
    QTest::addColumn<QString>("axes");
    // What the lower limit shows right after Set: the typed -50 in the type's stage decimals, four
    // for the tarvex types and six otherwise. On reopening it is read back and shown with six.
    QTest::addColumn<QString>("limit");
    QTest::newRow("tarvex") << "1 tarvex"
                            << "-50.0000";
    QTest::newRow("tarvex-nt") << "1 tarvex-nt"
                               << "-50.0000";
    QTest::newRow("kalvion") << "1 kalvion"
                             << "-50.000000";
    QTest::newRow("dravik") << "1 dravik"
                            << "-50.000000";
    QTest::newRow("orvan") << "1 orvan"
                           << "-50.000000";
}

void TestParamSim::stageRoundTrip() {
    QFETCH(QString, axes);
    QFETCH(QString, limit);
    SimBench bench(axes, 1);
    Tf_stages *dialog = f_stages;
    const auto open = [] { f_main->mi_stageClick(); };
    QVERIFY(InDialog(open, dialog, [dialog, limit] {
        QCOMPARE(dialog->cbx_axis->currentIndex(), 1);
        QVERIFY(dialog->cbx_axis->count() >= 3);
        dialog->cbx_axis->setCurrentIndex(2);
        dialog->ed_pitch->setText("2");
        dialog->cbx_e1->setCurrentIndex(1);
        dialog->cbx_e2->setCurrentIndex(2);
        dialog->ed_cald->setText("200"); // beyond what the controller accepts
        dialog->rg_mdir->setItemIndex(1);
        dialog->ed_llmt->setText("-50");
        dialog->ed_ulmt->setText("50");
        dialog->btn_setClick();
        QVERIFY(PaintedRed(dialog->ed_cald));
        // The refused 200 is replaced by the 0.5 read back, while the accepted pitch and limit
        // stay unpainted.
        QCOMPARE(dialog->ed_cald->text(), QString("0.500000"));
        QVERIFY(!PaintedRed(dialog->ed_pitch));
        QVERIFY(!PaintedRed(dialog->ed_llmt));
        QCOMPARE(dialog->ed_llmt->text(), limit); // sent as formatted, not read back
    }));
    // Reopening shows every edited choice and value kept, including the axis selection at index 2.
    QVERIFY(InDialog(open, dialog, [dialog] {
        QCOMPARE(dialog->cbx_axis->currentIndex(), 2);
        QCOMPARE(dialog->ed_pitch->text(), QString("2.000000"));
        QCOMPARE(dialog->cbx_e1->currentIndex(), 1);
        QCOMPARE(dialog->cbx_e2->currentIndex(), 2);
        QCOMPARE(dialog->ed_cald->text(), QString("0.500000"));
        QCOMPARE(dialog->rg_mdir->itemIndex(), 1);
        QCOMPARE(dialog->ed_llmt->text(), QString("-50.000000"));
        QCOMPARE(dialog->ed_ulmt->text(), QString("50.000000"));
    }));
}

void TestParamSim::closedLoopRoundTrip() {
    // Only axis 1 has options=4, which turns on the closed-loop menu; axis 2 has no such option.
    // The bench starts with LastController 2.
    SimBench bench("1 tarvex-nt options=4; 2 tarvex-nt", 2);
    QVERIFY(f_main->mi_cloop->isEnabled());
    Tf_cfgcl *dialog = f_cfgcl;
    const auto open = [] { f_main->mi_cloopClick(); };
    QVERIFY(InDialog(open, dialog, [dialog] {
        QCOMPARE(dialog->rg_cloop->itemIndex(), 0);
        QCOMPARE(dialog->ed_cli->text(), QString("0.500000"));
        QCOMPARE(dialog->ed_clla->text(), QString("90.000000"));
        dialog->rg_cloop->setItemIndex(1);
        dialog->rg_selpos->setItemIndex(1);
        dialog->ed_period->setText("0.05");
        dialog->ed_cli->setText("0,75");
        dialog->ed_clla->setText("45");
        dialog->ed_winsz->setText("500"); // beyond what the controller accepts
        dialog->ed_wintm->setText("20");
        dialog->btn_setClick();
        // The refused window size of 500 is replaced by 0.001 read back, while the comma-typed
        // "0,75" is accepted.
        QVERIFY(PaintedRed(dialog->ed_winsz));
        QCOMPARE(dialog->ed_winsz->text(), QString("0.001000"));
        QVERIFY(!PaintedRed(dialog->ed_cli));
        QCOMPARE(dialog->rg_cloop->itemIndex(), 1);
        dialog->spe_axis->setValue(2); // no closed-loop option: nothing to change
        QTRY_VERIFY(!dialog->busy());
        QVERIFY(!dialog->btn_set->isEnabled());
        QVERIFY(!dialog->ed_cli->isEnabled());
    }));
    // Exactly one message, "Axis off", is recorded over the whole first session.
    QCOMPARE(bench.said.messages.size(), 1);
    QCOMPARE(bench.said.messages.first().text, QString("Axis off"));
    QVERIFY(InDialog(open, dialog, [dialog] {
        QCOMPARE(dialog->rg_cloop->itemIndex(), 1);
        QCOMPARE(dialog->rg_selpos->itemIndex(), 1);
        QCOMPARE(dialog->ed_period->text(), QString("0.050000"));
        QCOMPARE(dialog->ed_cli->text(), QString("0.750000"));
        QCOMPARE(dialog->ed_clla->text(), QString("45.000000"));
        QCOMPARE(dialog->ed_winsz->text(), QString("0.001000"));
        // The window time is shown as a whole number, without decimals.
        QCOMPARE(dialog->ed_wintm->text(), QString("20"));
    }));
}

void TestParamSim::powerUpRoundTrip_data() {
    QTest::addColumn<QString>("axes");
    QTest::newRow("tarvex") << "1 tarvex";
    QTest::newRow("tarvex-nt") << "1 tarvex-nt";
    QTest::newRow("dravik") << "1 dravik";
    QTest::newRow("kalvion") << "1 kalvion";
}

// Ticking only bits 0 and 3 and setting must give the same ticks when the dialog reopens. orvan is
// absent from the rows and has its own test below.
void TestParamSim::powerUpRoundTrip() {
    QFETCH(QString, axes);
    SimBench bench(axes, 1);
    QVERIFY(f_main->mi_powerup->isEnabled());
    Tf_powerup *dialog = f_powerup;
    const auto open = [] { f_main->mi_powerupClick(); };
    QVERIFY(InDialog(open, dialog, [dialog] {
        // At least eight boxes, one for each bit of the value.
        QVERIFY(dialog->boxes.size() >= 8);
        QVERIFY(dialog->btn_set->isEnabled());
        for (int bit = 0; bit < dialog->boxes.size(); ++bit)
            dialog->boxes[bit]->setChecked(bit == 0 || bit == 3);
        dialog->btn_setClick();
    }));
    QVERIFY(InDialog(open, dialog, [dialog] {
        for (int bit = 0; bit < dialog->boxes.size(); ++bit)
            QCOMPARE(dialog->boxes[bit]->isChecked(), bit == 0 || bit == 3);
    }));
}

// An orvan controller has no power-up value: with captions at hand the dialog
// still reads, learns from "gne" that the command is unknown and keeps Set off.
void TestParamSim::powerUpWithoutTheCommand() {
    // The written file holds a heading and one caption. The menu entry stays disabled, so the
    // dialog is opened directly through ExecParameterDialog.
    SimBench bench("1 orvan", 1);
    bench.windows.writeFile("controller/orvan/powerup.txt", "Options\nOn\n");
    QVERIFY(!f_main->mi_powerup->isEnabled());
    bool setDisabled = false;
    QVERIFY(InDialog([] { f_main->ExecParameterDialog(f_powerup); }, f_powerup,
                     [&] { setDisabled = !f_powerup->btn_set->isEnabled(); }));
    QVERIFY(setDisabled);
}

void TestParamSim::userVariablesRoundTrip_data() {
    QTest::addColumn<QString>("axes");
    QTest::newRow("tarvex") << "1 tarvex";
    // Only the two tarvex types are run here.
    QTest::newRow("tarvex-nt") << "1 tarvex-nt";
}

void TestParamSim::userVariablesRoundTrip() {
    QFETCH(QString, axes);
    SimBench bench(axes, 1);
    QVERIFY(f_main->mi_usrvar->isEnabled());
    Tf_uservar *dialog = f_uservar;
    const auto open = [] { f_main->mi_usrvarClick(); };
    QVERIFY(InDialog(open, dialog, [dialog] {
        // Variable 3 starts at zero before anything is set.
        QCOMPARE(dialog->ed_var[3]->text(), QString("0.000000"));
        dialog->ed_var[3]->setText("12");
        dialog->ed_var[4]->setText("1e13"); // beyond what the controller accepts
        dialog->ed_var[5]->setText("1,5");
        dialog->btn_setClick();
        // The refused 1e13 is replaced by the 0 read back, while "1,5" is accepted and leaves its
        // field unpainted.
        QVERIFY(PaintedRed(dialog->ed_var[4]));
        QCOMPARE(dialog->ed_var[4]->text(), QString("0.000000"));
        QVERIFY(!PaintedRed(dialog->ed_var[5]));
    }));
    QVERIFY(InDialog(open, dialog, [dialog] {
        // Reopening shows 12 and 1.5 kept, with the refused variable still zero.
        QCOMPARE(dialog->ed_var[3]->text(), QString("12.000000"));
        QCOMPARE(dialog->ed_var[4]->text(), QString("0.000000"));
        QCOMPARE(dialog->ed_var[5]->text(), QString("1.500000"));
    }));
}

TARVEX_TEST_MAIN(TestParamSim)
#include "tst_paramsim.moc"
