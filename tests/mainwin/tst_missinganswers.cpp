// What the program does when an answer does not come as asked: one answer
// late (0.2 to 3 s, after its 175 ms timeout, the replies behind it queued
// behind it), a controller that falls silent, a connection that closes. For
// connect, rescan, each parameter dialog and the encoder diagnostics: what the
// operator sees, what goes on the wire, and that no field, label or sent line
// holds a value that answered another question.
#include "diag/u_cldiag.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "params/powerupoptions.h"
#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"
#include "params/u_radiogroup.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <mutex>

namespace {
constexpr int LateMs = 250;

enum class Fault { Late, Silent, Closed };
enum class Flow { Connect, Rescan };

// Every question has an answer of its own, unlike any other, so a value taken
// from another question shows. The key of a question is its line without the
// axis number ("gnv", "3 getuv"); the identify lines keep theirs.
const QMap<QByteArray, QByteArray> Answers{
    {"1 nidentify", "Tarvex2 2.14"},
    {"3 nidentify", "Tarvex2 2.14"},
    {"getnoptions", "4"},
    {"gne", "0"},
    {"ngsp", "0"},
    {"np", "0.000000"},
    {"nst", "0"},
    {"getswst", "0 0"},
    {"gnv", "11.5"},
    {"gna", "22.5"},
    {"getnstopdecel", "33.5"},
    {"getncalvel", "4.1 4.2"},
    {"getnrmvel", "5.1 5.2"},
    {"getaxis", "1"},
    {"getpitch", "6.25"},
    {"getsw", "0 1"},
    {"getncalswdist", "0.75"},
    {"getmotiondir", "0"},
    {"getinilimit", "-70 80"},
    {"getcloop", "1"},
    {"getselpos", "0"},
    {"getclperiod", "0.02"},
    {"2 getsp", "0.5"},
    {"7 getsp", "0.7"},
    {"getclwindow", "0.001"},
    {"getclwintime", "10"},
    {"getnpowerup", "5"},
    {"0 getuv", "100"},
    {"1 getuv", "101"},
    {"2 getuv", "102"},
    {"3 getuv", "103"},
    {"4 getuv", "104"},
    {"5 getuv", "105"},
    {"6 getuv", "106"},
    {"7 getuv", "107"},
    {"8 getuv", "108"},
    {"9 getuv", "109"},
    {"a", "1200 -3400"},
};

QByteArray keyOf(const QByteArray &line) {
    QList<QByteArray> words = line.split(' ');
    if (words.size() < 2 || words.last() == "nidentify")
        return line;
    words.removeAt(words.size() - 2); // the axis number
    return words.join(' ').trimmed();
}

// A main window connected to tarvex-nt axes 1 and 3 (both with the closed-loop
// option) on a scripted peer, with the poll off so that only the operation
// under test talks. The fault strikes the first question with its key (Late,
// Closed) or every question once armed (Silent).
struct FaultyBus {
    MessageRecorder said;
    WindowsFixture windows;
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    std::mutex mutex;
    std::optional<Fault> fault;
    QByteArray faultKey;
    int lateMs = LateMs;

    FaultyBus() {
        windows.installControllerData();
        f_main->show();
        PointLinkAt(peer);
        TestLink().LastController = 4;
        TestLink().WarnMixed = false;
        peer.setScript([this](const QByteArray &line) { return answer(line); });
    }

    ScriptedPeer::Answer answer(const QByteArray &line) {
        std::lock_guard lock(mutex);
        const QByteArray key = keyOf(line);
        const bool struck = fault && (*fault == Fault::Silent || key == faultKey);
        if (struck && *fault == Fault::Closed)
            return {{}, 0, true};
        if (struck && *fault == Fault::Silent)
            return {};
        if (!Answers.contains(key))
            return {};
        const QByteArray reply = Answers[key] + "\r\n";
        if (struck) { // late, once
            fault.reset();
            return {reply, lateMs};
        }
        return {reply};
    }

    void arm(Fault kind, const QByteArray &key) {
        std::lock_guard lock(mutex);
        fault = kind;
        faultKey = key;
    }

    // Connects as the menu does and stops the poll, which the opened windows
    // would have paused.
    bool connect() {
        f_main->mi_connectClick();
        f_main->Timer1->stop();
        return Link.Connected && Link.AxisPresent[1] && Link.AxisPresent[3];
    }

    // The lines the program sent since the last call, without their terminators.
    QStringList newLines() {
        QTest::qWait(30); // lines that await no reply may still be on their way
        QStringList all = QString::fromLatin1(peer.received()).split("\r\n");
        all.removeAll(QString());
        const QStringList fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }

    bool saidLinkLost() const {
        for (const auto &message : said.messages) {
            if (message.text.startsWith("The connection to") && message.text.endsWith("was lost."))
                return true;
        }
        return false;
    }

    qsizetype seen = 0;
};

// Connects, arms the fault (late by the row's lateMs) and opens a parameter
// dialog as its menu entry would once the poll is paused; waits (bounded)
// until its opening read is over. Null when any of it failed.
template <class Dialog>
Dialog *openedWithFault(FaultyBus &bus, WindowOnDemand<Dialog> &holder, Fault fault,
                        const QByteArray &key) {
    QFETCH(int, lateMs);
    bus.lateMs = lateMs;
    if (!bus.connect())
        return nullptr;
    bus.arm(fault, key);
    Dialog *dialog = holder;
    dialog->show();
    QDeadlineTimer deadline(20000);
    while (dialog->busy() && !deadline.hasExpired())
        QTest::qWait(5);
    return dialog->busy() ? nullptr : dialog;
}

// Runs a Set and returns the set lines it sent: what it changed on the controller.
QStringList setLinesOfSet(FaultyBus &bus, TParamDialog *dialog) {
    bus.newLines();
    dialog->btn_set->click(); // as the operator would: not while it is off
    QStringList sets;
    for (const QString &line : bus.newLines()) {
        if (line.section(' ', -1).startsWith("set") || line.endsWith(" snv") ||
            line.endsWith(" sna") || line.endsWith(" ssd"))
            sets << line;
    }
    return sets;
}

QStringList listed(const TParamDialog *dialog) {
    QStringList lines;
    for (int row = 0; row < dialog->lbx_set->count(); ++row)
        lines << dialog->lbx_set->item(row)->text();
    return lines;
}

// After a lost link: the dialog stopped asking, Set is off, the link was ended
// and the operator was told.
void expectLinkEnded(FaultyBus &bus, const TParamDialog *dialog, const QString &lastAsked) {
    QVERIFY(bus.saidLinkLost());
    QVERIFY(!Link.LinkOpen);
    QVERIFY(!dialog->btn_set->isEnabled());
    QCOMPARE(QString::fromLatin1(bus.peer.received()).split("\r\n", Qt::SkipEmptyParts).last(),
             lastAsked);
}

// A field holds its own question's answer, or none and says so.
void expectOwnOrNone(const QLineEdit *edit, const QString &own) {
    if (edit->text().isEmpty())
        QCOMPARE(edit->placeholderText(), QString("(no answer)"));
    else
        QCOMPARE(edit->text(), own);
}

// The Set lines of a dialog whose reading fully succeeds are allRead. A reply
// up to 0.3 s late is read before the next question and leaves only its own
// question unanswered; a later one leaves more, so each line sent is one of
// allRead and none carries another question's value. A silent controller
// leaves nothing to set.
void expectSets(const QStringList &sets, const QStringList &allRead, Fault fault, int lateMs) {
    if (fault != Fault::Late) {
        QCOMPARE(sets, QStringList());
    } else if (lateMs <= 300) {
        QCOMPARE(sets, allRead);
    } else {
        for (const QString &line : sets)
            QVERIFY2(allRead.contains(line), qPrintable(line));
    }
}

// Once the late reply has come, the next question gets its own answer, and
// the late one was said once, naming its question.
void expectLateReplySaid(FaultyBus &bus, const QString &lateQuestion) {
    QDeadlineTimer deadline(30000);
    while (bus.peer.answersPending() && !deadline.hasExpired())
        QTest::qWait(20);
    const Answer answer = Query({}, "getclwintime", 1);
    QVERIFY(answer);
    QCOMPARE(answer.text().trimmed(), QString("10"));
    const QStringList said = f_main->history().lines().filter("A reply came ");
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(lateQuestion + '"'), qPrintable(said[0]));
}

// The latenesses every caller is tried with; the longest only where a caller's
// path for it differs, to keep the suite quick.
enum class Longest { Without, With };
void faultRows(Longest longest = Longest::Without) {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {200, 300, 600, 1200, 3000}) {
        if (lateMs < 3000 || longest == Longest::With)
            QTest::addRow("one answer %d ms late", lateMs) << Fault::Late << lateMs;
    }
    QTest::newRow("silent controller") << Fault::Silent << 0;
    QTest::newRow("connection closed") << Fault::Closed << 0;
}
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Flow)

class TestMissingAnswers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void scan_data();
    void scan();
    void dynamicParameters_data() { faultRows(Longest::With); }
    void dynamicParameters();
    void stageParameters_data() { faultRows(); }
    void stageParameters();
    void closedLoopParameters_data() { faultRows(); }
    void closedLoopParameters();
    void powerUp_data() { faultRows(); }
    void powerUp();
    void userVariables_data() { faultRows(); }
    void userVariables();
    void diagnostics_data() { faultRows(Longest::With); }
    void diagnostics();
};

void TestMissingAnswers::scan_data() {
    QTest::addColumn<Flow>("flow");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {200, 300, 600, 1200, 3000})
        QTest::addRow("connect, one answer %d ms late", lateMs)
            << Flow::Connect << Fault::Late << lateMs;
    QTest::addRow("rescan, one answer late") << Flow::Rescan << Fault::Late << LateMs;
    for (const auto &[flow, name] :
         {std::pair{Flow::Connect, "connect"}, {Flow::Rescan, "rescan"}}) {
        QTest::addRow("%s, silent controller", name) << flow << Fault::Silent << 0;
        QTest::addRow("%s, connection closed", name) << flow << Fault::Closed << 0;
    }
}

// Axis 1's identity comes late, the replies behind it queued behind it: axes 1
// and 3 are found, never a phantom 2 or 4, and the late reply is said. The
// connection closes at axis 3: axis 1 answered before, and is not offered as
// found.
void TestMissingAnswers::scan() {
    QFETCH(Flow, flow);
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    bus.lateMs = lateMs;
    if (flow == Flow::Rescan) {
        QVERIFY(bus.connect());
        bus.newLines();
    }
    bus.arm(fault, fault == Fault::Closed ? "3 nidentify" : "1 nidentify");
    if (flow == Flow::Connect)
        f_main->mi_connectClick();
    else
        f_main->btn_rescanClick();
    QStringList wire = bus.newLines();
    switch (fault) {
    case Fault::Late:
        // A reply later than the whole scan leaves nothing found, and nothing
        // taken for another address's; a rescan once the replies came reads
        // them and places both.
        if (lateMs > 1000) {
            QVERIFY(!Link.Connected);
            for (int axis = 1; axis <= 4; ++axis)
                QVERIFY(!Link.AxisPresent[axis]);
            QCOMPARE(bus.said.messages.size(), 1); // nobody answered, and where
            bus.said.messages.clear();
            QDeadlineTimer deadline(lateMs + 30000);
            while (bus.peer.answersPending() && !deadline.hasExpired())
                QTest::qWait(20);
            f_main->btn_rescanClick();
        }
        QVERIFY(Link.Connected);
        for (int axis = 1; axis <= 4; ++axis)
            QCOMPARE(Link.AxisPresent[axis], axis == 1 || axis == 3);
        QCOMPARE(f_main->lb_available->text(), QString("There are 2 SMC-Controllers available!"));
        QCOMPARE(f_main->spe_axis->minimum(), 1);
        QCOMPARE(f_main->spe_axis->maximum(), 3);
        QVERIFY(bus.said.messages.isEmpty());
        QCOMPARE(f_main->history().lines().filter("A reply came ").size(), 1);
        QVERIFY(f_main->history().lines().filter("A reply came ")[0].contains("\"1 nidentify\""));
        break;
    case Fault::Silent:
        QVERIFY(!Link.Connected);
        QCOMPARE(Link.AxisCount, 0);
        // A first connect keeps its title; a rescan names the port that has none.
        QCOMPARE(f_main->windowTitle().startsWith("TarvexTerm: NONE@"), flow == Flow::Rescan);
        QVERIFY(f_main->btn_disconnect->isVisible());
        QCOMPARE(bus.said.messages.size(), 1);
        QCOMPARE(bus.said.messages[0].text, NoControllerText());
        QCOMPARE(wire.size(), 4);
        break;
    case Fault::Closed:
        QVERIFY(bus.saidLinkLost());
        QVERIFY(!Link.LinkOpen);
        QVERIFY(!Link.AxisPresent[1]);
        QCOMPARE(f_main->windowTitle(), QString("TarvexTerm"));
        QVERIFY(!f_main->lb_available->isVisible());
        QVERIFY(f_main->mi_connect->isEnabled());
        // Axis 1's status word may prove, after silent axis 2, that no identity is late.
        wire.removeAll("1 nst");
        QCOMPARE(wire, (QStringList{"1 nidentify", "2 nidentify", "3 nidentify"}));
        break;
    }
}

// "gna" is the question that fails. A field without a value is off and takes no
// part in the Set; every other field holds its own answer, or none while a
// late reply is still on its way.
void TestMissingAnswers::dynamicParameters() {
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    Tf_cfg_dynamic_parm *dialog = openedWithFault(bus, f_cfg_dynamic_parm, fault, "gna");
    QVERIFY(dialog);
    if (fault == Fault::Closed) {
        QCOMPARE(dialog->ed_vel->text(), QString("11.5"));
        QVERIFY(dialog->ed_acc->text().isEmpty());
        expectLinkEnded(bus, dialog, " 1 gna");
        return;
    }
    QVERIFY(dialog->ed_acc->text().isEmpty());
    QVERIFY(!dialog->ed_acc->isEnabled());
    QCOMPARE(dialog->ed_acc->placeholderText(), QString("(no answer)"));
    if (fault == Fault::Late) {
        // Questions asked before the late reply came are left unanswered.
        QCOMPARE(dialog->ed_vel->text(), QString("11.5"));
        expectOwnOrNone(dialog->ed_stpdcl, "33.5");
        expectOwnOrNone(dialog->ed_calin, "4.1");
        expectOwnOrNone(dialog->ed_calout, "4.2");
        expectOwnOrNone(dialog->ed_rmin, "5.1");
        expectOwnOrNone(dialog->ed_rmout, "5.2");
    } else {
        for (const QLineEdit *edit : {dialog->ed_vel, dialog->ed_stpdcl, dialog->ed_calin,
                                      dialog->ed_calout, dialog->ed_rmin, dialog->ed_rmout})
            QVERIFY(edit->text().isEmpty() && !edit->isEnabled());
    }
    const QStringList sets = setLinesOfSet(bus, dialog);
    QCOMPARE(listed(dialog), sets);
    const QStringList allRead{"11.5 1 snv",         "33.5 1 setnstopdecel", "4.1 1 1 setncalvel",
                              "4.2 2 1 setncalvel", "5.1 1 1 setnrmvel",    "5.2 2 1 setnrmvel"};
    expectSets(sets, allRead, fault, lateMs);
    QVERIFY(dialog->btn_set->isEnabled());
    QVERIFY(bus.said.messages.isEmpty());
    if (fault == Fault::Late)
        expectLateReplySaid(bus, "1 gna");
}

// "getpitch" fails: no pitch goes out, and the switches keep their own reply.
void TestMissingAnswers::stageParameters() {
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    Tf_stages *dialog = openedWithFault(bus, f_stages, fault, "getpitch");
    QVERIFY(dialog);
    if (fault == Fault::Closed) {
        QCOMPARE(dialog->cbx_axis->currentIndex(), 1);
        QVERIFY(dialog->ed_pitch->text().isEmpty());
        expectLinkEnded(bus, dialog, " 1 getpitch");
        return;
    }
    QVERIFY(dialog->ed_pitch->text().isEmpty());
    QCOMPARE(dialog->ed_pitch->placeholderText(), QString("(no answer)"));
    if (fault == Fault::Late) {
        for (const auto &[box, own] : {std::pair{dialog->cbx_e1, 0}, {dialog->cbx_e2, 1}})
            QVERIFY(box->currentIndex() == own || box->currentIndex() == -1);
        QVERIFY(dialog->rg_mdir->itemIndex() == 0 || dialog->rg_mdir->itemIndex() == -1);
        expectOwnOrNone(dialog->ed_cald, "0.75");
        expectOwnOrNone(dialog->ed_llmt, "-70");
        expectOwnOrNone(dialog->ed_ulmt, "80");
    } else {
        QCOMPARE(dialog->cbx_e1->currentIndex(), -1);
        QCOMPARE(dialog->cbx_e2->currentIndex(), -1);
        QCOMPARE(dialog->rg_mdir->itemIndex(), -1);
        for (const QLineEdit *edit : {dialog->ed_cald, dialog->ed_llmt, dialog->ed_ulmt})
            QVERIFY(edit->text().isEmpty() && !edit->isEnabled());
    }
    const QStringList sets = setLinesOfSet(bus, dialog);
    QCOMPARE(listed(dialog), sets);
    const QStringList allRead{"1 1 setaxis",      "0 0 1 setsw",
                              "1 1 1 setsw",      "0.75 1 setncalswdist",
                              "0 1 setmotiondir", "-70.0000 80.0000 1 setinilimit"};
    expectSets(sets, allRead, fault, lateMs);

    // A pitch the operator types goes out.
    QTest::keyClicks(dialog->ed_pitch, "2,5");
    QVERIFY(setLinesOfSet(bus, dialog).contains("2.5000 1 setpitch"));
    if (fault == Fault::Late)
        expectLateReplySaid(bus, "1 getpitch");
}

// "getcloop" fails: no loop state was read, so the axis is not switched off and
// the loop not switched on; the position display keeps its own reply.
void TestMissingAnswers::closedLoopParameters() {
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    Tf_cfgcl *dialog = openedWithFault(bus, f_cfgcl, fault, "getcloop");
    QVERIFY(dialog);
    if (fault == Fault::Closed) {
        QCOMPARE(dialog->ed_period->text(), QString("0.02"));
        expectLinkEnded(bus, dialog, " 1 getcloop");
        return;
    }
    QCOMPARE(dialog->rg_cloop->itemIndex(), -1);
    QVERIFY(dialog->rg_cloop->title().endsWith("(no answer)"));
    if (fault == Fault::Late) {
        QVERIFY(dialog->rg_selpos->itemIndex() == 0 || dialog->rg_selpos->itemIndex() == -1);
        expectOwnOrNone(dialog->ed_period, "0.02");
        expectOwnOrNone(dialog->ed_cli, "0.5");
        expectOwnOrNone(dialog->ed_clla, "0.7");
    } else {
        QCOMPARE(dialog->rg_selpos->itemIndex(), -1);
        QVERIFY(dialog->ed_cli->text().isEmpty());
    }
    const QStringList sets = setLinesOfSet(bus, dialog);
    QCOMPARE(listed(dialog), sets);
    QVERIFY(!sets.join('|').contains("setaxis"));
    QVERIFY(!sets.join('|').contains("setcloop"));
    const QStringList allRead{"0 1 setselpos", "0.02 1 setclperiod",  "0.5 2 1 setsp",
                              "0.7 7 1 setsp", "0.001 1 setclwindow", "10 1 setclwintime"};
    expectSets(sets, allRead, fault, lateMs);
    QVERIFY(bus.said.messages.isEmpty()); // no "Axis off"
    if (fault == Fault::Late)
        expectLateReplySaid(bus, "1 getcloop");
}

// "getnpowerup" fails: no box is ticked and Set stays off, so nothing that was
// not read can be written.
void TestMissingAnswers::powerUp() {
    QFETCH(Fault, fault);
    FaultyBus bus;
    Tf_powerup *dialog = openedWithFault(bus, f_powerup, fault, "getnpowerup");
    QVERIFY(dialog);
    QVERIFY(!dialog->btn_set->isEnabled());
    QList<bool> ticked;
    for (const QCheckBox *box : dialog->boxes)
        ticked << box->isChecked();
    QCOMPARE(ticked, QList<bool>(ticked.size(), false));
    if (fault == Fault::Closed) {
        expectLinkEnded(bus, dialog, " 1 getnpowerup");
        return;
    }
    QVERIFY(dialog->ch_pwup->title().endsWith("(no answer)"));
    QCOMPARE(setLinesOfSet(bus, dialog), QStringList()); // Set is off: a click does nothing
    if (fault == Fault::Late)
        expectLateReplySaid(bus, "1 getnpowerup");
}

// Variable 3 fails: its field is empty and skipped until the operator types into
// it; variable 4 holds its own answer.
void TestMissingAnswers::userVariables() {
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    Tf_uservar *dialog = openedWithFault(bus, f_uservar, fault, "3 getuv");
    QVERIFY(dialog);
    if (fault == Fault::Closed) {
        QCOMPARE(dialog->ed_var[2]->text(), QString("102"));
        QVERIFY(dialog->ed_var[4]->text().isEmpty());
        expectLinkEnded(bus, dialog, "3 1 getuv");
        return;
    }
    QVERIFY(dialog->ed_var[3]->text().isEmpty());
    QCOMPARE(dialog->ed_var[3]->placeholderText(), QString("(no answer)"));
    QVERIFY(dialog->ed_var[3]->isEnabled());
    QStringList allRead;
    for (int var = 0; var <= 9; ++var) {
        const QString own = QString::number(100 + var);
        if (fault == Fault::Late && var != 3)
            expectOwnOrNone(dialog->ed_var[var], own);
        if (var != 3)
            allRead << own + ' ' + QString::number(var) + " 1 setuv";
    }
    if (fault != Fault::Late)
        QVERIFY(dialog->ed_var[4]->text().isEmpty());
    QStringList sets = setLinesOfSet(bus, dialog);
    QCOMPARE(listed(dialog), sets);
    QVERIFY(!sets.join('|').contains(" 3 1 setuv"));
    expectSets(sets, allRead, fault, lateMs);

    QTest::keyClicks(dialog->ed_var[3], "7");
    QVERIFY(setLinesOfSet(bus, dialog).contains("7 3 1 setuv"));
    if (fault == Fault::Late)
        expectLateReplySaid(bus, "3 1 getuv");
}

// The period comes late: nothing moves. Silent: not even the period is asked.
// The connection closes at the first sample: the run ends at once and says so.
void TestMissingAnswers::diagnostics() {
    QFETCH(Fault, fault);
    QFETCH(int, lateMs);
    FaultyBus bus;
    bus.lateMs = lateMs;
    QVERIFY(bus.connect());
    QCOMPARE(Link.CurrentAxis, 1);
    bus.newLines();
    bus.arm(fault, fault == Fault::Closed ? "a" : "getclperiod");
    Tf_cldiag *dialog = f_cldiag;
    dialog->show();
    dialog->btn_diagClick();
    switch (fault) {
    case Fault::Late:
    case Fault::Silent: {
        const QString command = fault == Fault::Late ? "getclperiod" : "gnv";
        QCOMPARE(bus.said.messages.size(), 1);
        QCOMPARE(bus.said.messages.first().text,
                 "Axis 1 gave no answer to \"" + command + "\": the diagnostics did not start.");
        const QStringList wire = bus.newLines();
        QCOMPARE(wire.last(), " 1 " + command);
        QVERIFY(!wire.join('|').contains(" nr"));
        QVERIFY(!wire.join('|').contains(" snv"));
        QVERIFY(!dialog->Timer1->isActive());
        dialog->btn_stop->click();
        QVERIFY(dialog->btn_diag->isEnabled());
        if (fault == Fault::Late)
            expectLateReplySaid(bus, "1 getclperiod");
        break;
    }
    case Fault::Closed:
        QTRY_VERIFY(!dialog->Timer1->isActive());
        QVERIFY(bus.saidLinkLost());
        QVERIFY(!Link.LinkOpen);
        QVERIFY(dialog->lb_xlow->text().isEmpty());
        QVERIFY(!dialog->btn_save->isEnabled());
        QVERIFY(dialog->btn_diag->isEnabled());
        QCOMPARE(dialog->run().samplesTaken(), 0);
        QCOMPARE(bus.peer.received().count(" 1 a\r\n"), 1);
        break;
    }
    dialog->close();
}

TARVEX_TEST_MAIN(TestMissingAnswers)
#include "tst_missinganswers.moc"
