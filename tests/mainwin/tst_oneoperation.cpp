// One operation at a time. Every long operation of the program runs against
// smcsim, started so that it reports any line the program sends while it still
// owes an answer; while the operation waits with events let through, one way of
// starting, resetting or freeing work is tried on it: a restore from minimised,
// STOP followed by its Start, its Start again, another window's menu entry or
// tool button, the close box, Escape. No second operation may start, what the
// window shows must stay as it was, the operation must end as it would have (or
// as its stop ends it), and nothing may be freed in use (the sanitizer suite
// runs this table).

#include "cmdlist/listshared.h"
#include "cmdlist/u_delay.h"
#include "cmdlist/u_editline.h"
#include "cmdlist/u_pause.h"
#include "cmdlist/u_sarol.h"
#include "cmdlist/u_sc2help.h"
#include "diag/u_cldiag.h"
#include "diag/u_handwheel.h"
#include "diag/u_speedmode.h"
#include "eventsteps.h"
#include "info/u_about.h"
#include "info/u_license.h"
#include "info/u_options.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "link/u_dbgbtn.h"
#include "link/u_port.h"
#include "link/u_showcon.h"
#include "link/u_unknown_ctrl.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "mainwin/u_waittime.h"
#include "minimise.h"
#include "params/u_cfg_cl.h"
#include "params/u_cfg_dynamic_parm.h"
#include "params/u_cfg_powerup.h"
#include "params/u_cfg_stages.h"
#include "params/u_cfg_uservar.h"
#include "poll/mainstatus.h"
#include "scriptedpeer.h"
#include "simprocess.h"
#include "tableau/buttondef.h"
#include "tableau/u_editbutton.h"
#include "tableau/u_usrbtn.h"
#include "testprogram.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transfer/u_export_cfg.h"
#include "transfer/u_transferprogress.h"
#include "uifixture.h"
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_scalefactors.h"
#include "units/u_systemunit.h"
#include "units/unitstate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {
// Each answer of the simulator leaves this much late, so that a line sent before
// its answer arrived cannot pass unnoticed.
constexpr int HoldAnswersMs = 10;
constexpr int FastPollMs = 20;
constexpr int EndTimeoutMs = 60000;

enum class Intrusion { Restore, StopThenStart, StartAgain, OtherWindow, CloseBox, Escape };

// A started main window connected to its own simulator (three tarvex-nt axes,
// axis 1 with the closed-loop option) through the program's connect flow.
struct SimulatorBus {
    MessageRecorder said;
    WindowsFixture windows;
    SimProcess sim{{"--hold-answers", QString::number(HoldAnswersMs)}};

    SimulatorBus() {
        ResetUnits();
        windows.installControllerData();
        f_main->show();
        sim.useTcp();
        TestLink().LastController = 3;
        f_main->mi_connectClick();
        TestLink().PollInterval = FastPollMs;
    }
    QString writeLines(const QString &name, const QStringList &lines) const {
        windows.writeFile(name, lines.join('\n').toLatin1() + '\n');
        return windows.path(name);
    }
};

// Every operation that took the link during a case, in order.
class TakenHolds {
public:
    TakenHolds() {
        connection = QObject::connect(&LinkOperations::notifier(), &LinkOperations::changed,
                                      [this](bool held) {
                                          if (held)
                                              names << LinkHolder();
                                      });
    }
    ~TakenHolds() { QObject::disconnect(connection); }
    TakenHolds(const TakenHolds &) = delete;
    TakenHolds &operator=(const TakenHolds &) = delete;
    QStringList names;

private:
    QMetaObject::Connection connection;
};

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

// Lets the events a step queued (an opening run later, a queued click) happen.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// What the operator sees of a window's controls: enabled, checked, the texts
// and list positions. The position label moves with the axes on its own.
// The rows the operator chose. A list's current row alone is not counted: the
// window manager gives the keyboard focus back on a restore, and an item view
// that gets the focus makes its first row current without choosing it.
QString ChosenRows(const QAbstractItemView *view) {
    QStringList rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        rows << QString::number(index.row());
    rows.sort();
    return rows.isEmpty() ? "none" : rows.join(',');
}

QStringList ControlsOf(QWidget *window) {
    QStringList shown;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window)
            continue;
        QString state = QString("%1 %2 %3")
                            .arg(widget->metaObject()->className(), widget->objectName())
                            .arg(widget->isEnabled() ? "on" : "off");
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            state += button->isChecked() ? " checked" : "";
        else if (auto *label = qobject_cast<QLabel *>(widget);
                 label && !widget->objectName().endsWith("pos"))
            state += ' ' + label->text();
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            state +=
                QString(" %1 rows, %2 chosen").arg(view->model()->rowCount()).arg(ChosenRows(view));
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            state += ' ' + edit->text();
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            state += ' ' + QString::number(spin->value());
        shown << state;
    }
    // The main window's menu entries; other windows' actions are its children too.
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (action->objectName().startsWith("mi_"))
            shown << action->objectName() + (action->isEnabled() ? " on" : " off");
    }
    return shown;
}

// The three other ways into work the main window offers: its tool buttons for
// the tableau and the command lists, and "Config" > "Dynamic Parameters", each
// clicked and its handler called as a shortcut or a queued click would. A
// dialog that opens anyway is closed again at once, so that a fault fails here
// instead of waiting on a dialog nobody answers.
void OpenOtherWindows() {
    QVERIFY(!f_main->btn_utb->isEnabled());
    QVERIFY(!f_main->btn_sc2->isEnabled());
    QVERIFY(!f_main->mi_dynp->isEnabled());
    QWidget *const modal = QApplication::activeModalWidget();
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *other = QApplication::activeModalWidget(); other && other != modal) {
            ++opened;
            other->close();
        }
    });
    closer.start(5);
    f_main->btn_utb->click();
    f_main->btn_sc2->click();
    f_main->mi_dynp->trigger();
    f_main->mi_usrtableauClick();
    f_main->mi_opensc2Click();
    f_main->mi_dynpClick();
    QCOMPARE(opened, 0);
}

void pressKey(QWidget *window, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// One of the program's long operations, as the table drives it.
class Operation {
public:
    virtual ~Operation() = default;
    // Opens the operation's window, starts it and calls intrude once while it
    // waits; returns when everything is over and its window is closed again.
    virtual void run(const std::function<void()> &intrude) = 0;
    virtual QWidget *window() = 0;
    // Every hold a case may take, with how often it must be taken (-1: any).
    virtual QMap<QString, int> holds() const = 0;
    virtual void stop() = 0;
    // Its Start: the button or menu entry the operator clicks, the handler a
    // queued click or a shortcut reaches, and whether the control follows the
    // link (some stay as they are and refuse instead).
    struct Start {
        QObject *control;
        std::function<void()> handler;
        bool followsLink = true;
    };
    virtual Start start() = 0;
    // Its Start as the window shows it, when that follows the link.
    std::optional<bool> startShown() {
        const Start s = start();
        if (!s.followsLink)
            return std::nullopt;
        if (const auto *action = qobject_cast<QAction *>(s.control))
            return action->isEnabled();
        return static_cast<QWidget *>(s.control)->isEnabled();
    }
    // Its Start tried again: the control clicked and its handler called.
    void startAgain() {
        const Start s = start();
        if (auto *action = qobject_cast<QAction *>(s.control))
            action->trigger();
        else if (auto *button = qobject_cast<QAbstractButton *>(s.control))
            button->click();
        s.handler();
    }
    // The intrusion comes from inside the operation's own loop, which is still
    // below it; false when the operation waits in no loop of its own (a held jog).
    virtual bool loopBelow() const { return true; }
    virtual void closeBox() { window()->close(); }
    virtual void escape() { QTest::keyClick(window(), Qt::Key_Escape); }
    // What an intrusion does to it: true when it ends the operation early.
    virtual bool endsEarly(Intrusion intrusion) const {
        return intrusion == Intrusion::StopThenStart || intrusion == Intrusion::CloseBox ||
               intrusion == Intrusion::Escape;
    }
    // Checks that it ended as it would have, or as its stop ends it.
    virtual void checkEnd(bool endedEarly) = 0;
};

// The intrusion, tried on the operation inside one of its waits.
void Intrude(Operation &op, Intrusion intrusion) {
    QWidget *window = op.window();
    const QStringList before = ControlsOf(window);
    const QString holder = LinkHolder();
    switch (intrusion) {
    case Intrusion::Restore:
        MinimiseAndRestore(window);
        settle();
        QCOMPARE(ControlsOf(window), before);
        break;
    case Intrusion::StartAgain:
        op.startAgain();
        settle();
        QCOMPARE(ControlsOf(window), before);
        QCOMPARE(LinkHolder(), holder);
        break;
    case Intrusion::OtherWindow:
        OpenOtherWindows();
        settle();
        QCOMPARE(ControlsOf(window), before);
        QCOMPARE(LinkHolder(), holder);
        break;
    case Intrusion::StopThenStart:
        op.stop();
        settle();
        // The operation's loop is still below this step, whatever STOP did: it
        // holds the link, and Start comes back only once the loop is out.
        if (op.loopBelow()) {
            QCOMPARE(LinkHolder(), holder);
            if (const auto start = op.startShown())
                QVERIFY(!*start);
            op.startAgain();
            QCOMPARE(LinkHolder(), holder);
        }
        break;
    case Intrusion::CloseBox:
        op.closeBox();
        break;
    case Intrusion::Escape:
        op.escape();
        break;
    }
}

void RunCase(SimulatorBus &bus, Operation &op, Intrusion intrusion) {
    TakenHolds taken;
    bool intruded = false;
    op.run([&] {
        intruded = true;
        Intrude(op, intrusion);
    });
    QVERIFY(intruded);
    QTRY_VERIFY_WITH_TIMEOUT(!LinkHeld(), EndTimeoutMs);
    const QMap<QString, int> holds = op.holds();
    for (const QString &name : taken.names)
        QVERIFY2(holds.contains(name), qPrintable("a second operation: " + name));
    for (auto it = holds.cbegin(); it != holds.cend(); ++it) {
        if (it.value() >= 0)
            QCOMPARE(taken.names.count(it.key()), it.value());
    }
    op.checkEnd(op.endsEarly(intrusion));
    QCOMPARE(bus.sim.interleavings(), QStringList());
}

// Calls intrude once the named operation, started from here, waits inside a
// loop of its own (deeper than this one) and has got as far as progress says.
[[nodiscard]] std::unique_ptr<QObject> WhenWaiting(const QString &holder,
                                                   const std::function<bool()> &progress,
                                                   const std::function<void()> &intrude) {
    const int level = loopLevel();
    return WhenTrue([=] { return LinkHolder() == holder && loopLevel() > level && progress(); },
                    intrude);
}

// Runs body once the window is up and its opening done, then closes the window,
// whatever body did. An opening may wait with events let through, and the body
// must not run inside it.
std::unique_ptr<QObject> WhenOpened(QWidget *window, const std::function<bool()> &opened,
                                    const std::function<void()> &body) {
    return WhenTrue([window, opened] { return window->isVisible() && opened(); },
                    [window, body] {
                        body();
                        if (window->isVisible())
                            window->close();
                    });
}

// ---------------------------------------------------------------- the operations

class ListRunCase : public Operation {
public:
    explicit ListRunCase(SimulatorBus &bus)
        : path(bus.writeLines("sarol2/run.sc2", {"0.3 1 nr", "0.3 2 nr", "0.3 3 nr", "-0.3 1 nr",
                                                 "-0.3 2 nr", "-0.3 3 nr"})) {}
    void run(const std::function<void()> &intrude) override {
        const auto act = WhenOpened(
            f_sarol, [] { return f_sarol->Timer1->isActive() && !LinkHeld(); },
            [&] {
                QVERIFY(f_sarol->OpenList(path));
                const auto in = WhenWaiting(
                    "command list", [] { return f_sarol->executor.state.currentLine >= 2; },
                    intrude);
                f_sarol->btn_start->click();
                QTRY_VERIFY(!LinkHeld());
                history = f_sarol->history().lines();
            });
        f_main->mi_opensc2Click();
    }
    QWidget *window() override { return f_sarol; }
    QMap<QString, int> holds() const override {
        return {{"command list", 1}, {"command list opening", 1}};
    }
    void stop() override { f_sarol->btn_stop->click(); }
    Start start() override {
        return {f_sarol->btn_start, [] { f_sarol->btn_startClick(); }};
    }
    void checkEnd(bool endedEarly) override {
        int sent = 0;
        for (const char *line :
             {"0.3 1 nr", "0.3 2 nr", "0.3 3 nr", "-0.3 1 nr", "-0.3 2 nr", "-0.3 3 nr"}) {
            QVERIFY(history.count(line) <= 1);
            sent += int(history.count(line));
        }
        QCOMPARE(sent == 6, !endedEarly);
    }

private:
    QString path;
    QStringList history;
};

const QStringList CloneTemplate{
    QString(64, '#'),
    "# Template of the tests",
    "# Clone-Config-Version: 1.00",
    QString(64, '#'),
    "### Stage parameters",
    "$0.1 % setaxis;% getaxis",
    "$0.1 % setpitch;% getpitch",
    "$0.1 % setncalswdist;% getncalswdist",
    "$0.1 % setmotiondir;% getmotiondir",
    "### Dynamic parameters",
    "$0.1 % snv;% gnv",
    "$0.1 % sna;% gna",
    "$0.1 % setnstopdecel;% getnstopdecel",
    "$0.1 1 % setncalvel;% getncalvel",
    "$0.2 2 % setncalvel;",
    "$0.1 1 % setnrmvel;% getnrmvel",
    "$0.2 2 % setnrmvel;",
};
// The lines after the template's second banner.
const qsizetype CloneBodyLines = CloneTemplate.size() - 4;

class CloneCreationCase : public Operation {
public:
    explicit CloneCreationCase(SimulatorBus &bus) {
        bus.writeLines("controller/tarvex-nt/makeclone.txt", CloneTemplate);
    }
    void run(const std::function<void()> &intrude) override {
        const auto act = WhenOpened(
            f_mkclone, [] { return f_mkclone->btn_crt->isEnabled(); },
            [&] {
                // inside a line's error check
                const auto in = WhenWaiting(
                    "clone creation", [] { return f_mkclone->CloneLines().size() > 10; }, intrude);
                f_mkclone->btn_crt->click();
                QTRY_VERIFY_WITH_TIMEOUT(!LinkHeld(), EndTimeoutMs);
                clone = f_mkclone->CloneLines();
                saveOffered = f_mkclone->btn_save->isEnabled();
            });
        f_main->mi_crcloneClick();
    }
    QWidget *window() override { return f_mkclone; }
    QMap<QString, int> holds() const override { return {{"clone creation", 1}}; }
    void stop() override { f_mkclone->btn_stop->click(); }
    Start start() override {
        return {f_mkclone->btn_crt, [] { f_mkclone->btn_crtClick(); }};
    }
    void checkEnd(bool endedEarly) override {
        const qsizetype body = clone.size() - clone.indexOf(QString(64, '#'), 1) - 1;
        QCOMPARE(body == CloneBodyLines, !endedEarly);
        QCOMPARE(saveOffered, !endedEarly);
        QVERIFY(clone.filter("# ERROR").isEmpty());
    }

private:
    QStringList clone;
    bool saveOffered = false;
};

QStringList CloneFileLines() {
    QStringList lines{QString(64, '#'),
                      "# Create-time of the configuration: 2026-01-02 03:04:05         #",
                      "# Version 0.28.00,  Clone-Config-Version: 1.00                 #",
                      "# Serialnumber of the SMC-Controller: 52001                    #",
                      "# Type of the SMC-Controller: Tarvex2 2.14                     #",
                      "# Options of the SMC-Controller: 4                             #",
                      "# Scale factor: 2.000000000                                    #",
                      QString(64, '#'),
                      "### Dynamic parameters"};
    for (int i = 1; i <= 10; ++i)
        lines << QString("%1.5 % snv").arg(i);
    return lines;
}

class CloneDownloadCase : public Operation {
public:
    CloneDownloadCase(SimulatorBus &bus, bool allControllers)
        : all(allControllers), said(bus.said),
          path(bus.writeLines("clonecfg/tarvex-nt/test.ccf", CloneFileLines())) {}
    void run(const std::function<void()> &intrude) override {
        const auto choose = WhenModalShows([this] { ChooseFile(f_main->OpenDialog1, path); });
        const auto act = WhenOpened(
            f_dlclone, [] { return true; }, [&] { download(intrude); });
        f_main->mi_dlcloneClick();
    }
    QWidget *window() override { return f_dlclone; }
    QMap<QString, int> holds() const override { return {{"clone download", 1}}; }
    void stop() override { f_dlclone->btn_stop->click(); }
    Start start() override {
        return {f_dlclone->btn_down, [] { f_dlclone->btn_downClick(); }};
    }
    // Without error checks every line is ticked as it goes; the final check is
    // what a stop in all-controllers mode cuts short.
    void checkEnd(bool endedEarly) override {
        QCOMPARE(allTicked, all || !endedEarly);
        QCOMPARE(errors, QString("CFG-Errors = 0"));
        const bool asked = !said.messages.isEmpty() &&
                           said.messages.last().text == "Save clone-parameters to the SMC?";
        QCOMPARE(asked, !endedEarly);
        QCOMPARE(said.messages.size(), asked ? 1 : 0);
        for (int axis = 1; axis <= 3; ++axis)
            QCOMPARE(ScaleFactorOf(axis), !endedEarly && (all || axis == 1) ? 2.0 : 1.0);
    }

private:
    void download(const std::function<void()> &intrude) {
        f_dlclone->cbx_all->setChecked(all);
        // All controllers: inside the final check of every axis (the hourglass).
        const auto in = WhenWaiting(
            "clone download",
            [this] {
                return all ? QApplication::overrideCursor() != nullptr : f_dlclone->Ticked(11);
            },
            intrude);
        f_dlclone->btn_down->click();
        QTRY_VERIFY(!LinkHeld());
        allTicked = true;
        for (int line = 0; line < f_dlclone->lx_cmds->count(); ++line)
            allTicked = allTicked && f_dlclone->Ticked(line);
        errors = f_dlclone->lb_error->text();
    }

    bool all;
    MessageRecorder &said;
    QString path;
    bool allTicked = false;
    QString errors;
};

class SettingsExportCase : public Operation {
public:
    explicit SettingsExportCase(SimulatorBus &bus) : fixture(bus) {
        QDir().mkpath(bus.windows.path("export/tarvex-nt"));
    }
    void run(const std::function<void()> &intrude) override {
        const auto save = WhenModalShows([&] {
            intrude(); // the export waits for its file name
            if (QFileDialog *dialog = f_main->SaveDialog1.made(); dialog && dialog->isVisible())
                ChooseFile(dialog, fixture.windows.path("export/tarvex-nt/axis.txt"));
        });
        f_main->mi_exportClick();
    }
    QWidget *window() override { return f_main; }
    QMap<QString, int> holds() const override { return {{"settings export", 1}}; }
    // Escape only stops the controllers; the export has nothing to stop.
    void stop() override { f_main->mi_stop->trigger(); }
    Start start() override {
        return {f_main->mi_export, [] { f_main->mi_exportClick(); }};
    }
    // Closing or escaping the file question ends the export without a file.
    void closeBox() override { f_main->SaveDialog1->close(); }
    void escape() override { QTest::keyClick(f_main->SaveDialog1, Qt::Key_Escape); }
    bool endsEarly(Intrusion intrusion) const override {
        return intrusion == Intrusion::CloseBox || intrusion == Intrusion::Escape;
    }
    void checkEnd(bool endedEarly) override {
        QFile file(fixture.windows.path("export/tarvex-nt/axis.txt"));
        QCOMPARE(file.exists(), !endedEarly);
        if (!endedEarly) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("% snv"));
        }
    }

private:
    SimulatorBus &fixture;
};

class SettingsDownloadCase : public Operation {
public:
    explicit SettingsDownloadCase(SimulatorBus &bus)
        : path(bus.writeLines("export/tarvex-nt/axis.txt",
                              {"Controller: Tarvex2 2.14", "Serialnumber: 52001",
                               "[Dynamic parameters]", "3.5 % sna", "4.5 % sna", "5.5 % sna",
                               "6.5 % sna", "7.5 % snv"})) {}
    void run(const std::function<void()> &intrude) override {
        const auto choose = WhenModalShows([this] { ChooseFile(f_main->OpenDialog1, path); });
        // the hourglass: the lines go out
        const auto in = WhenWaiting(
            "settings download", [] { return QApplication::overrideCursor() != nullptr; }, intrude);
        f_main->mi_downloadClick();
    }
    // The download shows its progress in a window of its own, which stops it.
    QWidget *window() override { return f_transferprogress; }
    QMap<QString, int> holds() const override { return {{"settings download", 1}}; }
    void stop() override { f_transferprogress->btn_stop->click(); }
    Start start() override {
        return {f_main->mi_download, [] { f_main->mi_downloadClick(); }};
    }
    void checkEnd(bool endedEarly) override {
        if (!Link.Connected)
            return; // the main window was closed: the link went with it
        const QString velocity = Query(QString(), "gnv", 1).text();
        QCOMPARE(velocity.trimmed() == "7.500000", !endedEarly);
    }

private:
    QString path;
};

class ReadOutCase : public Operation {
public:
    explicit ReadOutCase(SimulatorBus &) {}
    void run(const std::function<void()> &intrude) override {
        const auto act = WhenOpened(
            f_export, [] { return f_export->btn_read->isEnabled(); },
            [&] {
                const auto in = WhenWaiting(
                    "read-out", [] { return f_export->ResultLines().size() > 10; }, intrude);
                entries = int(f_export->ReadList().size());
                f_export->btn_read->click();
                QTRY_VERIFY(!LinkHeld());
                lines = f_export->isVisible() ? int(f_export->ResultLines().size()) : 0;
            });
        f_main->mi_readcfgClick();
    }
    QWidget *window() override { return f_export; }
    QMap<QString, int> holds() const override { return {{"read-out", 1}}; }
    void stop() override { f_export->btn_stop->click(); }
    Start start() override {
        return {f_export->btn_read, [] { f_export->btn_readClick(); }};
    }
    // A stopped read-out closes its dialog once the command in progress is done.
    void checkEnd(bool endedEarly) override {
        QVERIFY(entries > 10);
        QCOMPARE(lines, endedEarly ? 0 : 2 + 2 * entries);
    }

private:
    int entries = 0;
    int lines = 0;
};

class ParameterSetCase : public Operation {
public:
    explicit ParameterSetCase(SimulatorBus &) {}
    void run(const std::function<void()> &intrude) override {
        TParamDialog *dialog = f_cfg_dynamic_parm;
        const auto act = WhenOpened(
            dialog, [dialog] { return !dialog->busy(); },
            [&] {
                const auto in = WhenWaiting(
                    "Dynamic-Parameters Set", [dialog] { return dialog->lbx_set->count() >= 2; },
                    intrude);
                dialog->btn_set->click();
                QTRY_VERIFY(!LinkHeld());
                listed = dialog->lbx_set->count();
            });
        f_main->mi_dynpClick();
    }
    QWidget *window() override { return f_cfg_dynamic_parm; }
    QMap<QString, int> holds() const override {
        return {{"Dynamic-Parameters read", 1}, {"Dynamic-Parameters Set", 1}};
    }
    // The dialog's stop is Escape, which stops the controllers, not the Set.
    void stop() override { escape(); }
    Start start() override {
        return {f_cfg_dynamic_parm->btn_set, [] { f_cfg_dynamic_parm->btn_setClick(); }};
    }
    // Nothing ends a Set midway: the close box waits for it.
    bool endsEarly(Intrusion) const override { return false; }
    void checkEnd(bool) override { QCOMPARE(listed, 7); }

private:
    int listed = 0;
};

class DiagnosticsCase : public Operation {
public:
    explicit DiagnosticsCase(SimulatorBus &) {}
    void run(const std::function<void()> &intrude) override {
        velocityBefore = Query(QString(), "gnv", 1).text();
        const auto act = WhenOpened(
            f_cldiag, [] { return true; },
            [&] {
                const auto in = WhenWaiting(
                    "encoder diagnostics", [] { return f_cldiag->run().samplesTaken() == 0; },
                    intrude);
                f_cldiag->btn_diag->click();
                QTRY_VERIFY_WITH_TIMEOUT(!LinkHeld(), EndTimeoutMs);
                samples = f_cldiag->run().samplesTaken();
                result = f_cldiag->lb_xlow->text();
            });
        f_main->mi_cldiagClick();
    }
    QWidget *window() override { return f_cldiag; }
    QMap<QString, int> holds() const override {
        return {{"encoder diagnostics", 1}, {"encoder diagnostics stop", -1}};
    }
    void stop() override { f_cldiag->btn_stop->click(); }
    Start start() override {
        return {f_cldiag->btn_diag, [] { f_cldiag->btn_diagClick(); }};
    }
    void checkEnd(bool endedEarly) override {
        QCOMPARE(samples, endedEarly ? 0 : 550);
        QCOMPARE(result.startsWith("sin low = "), !endedEarly);
        const QString velocity = Query(QString(), "gnv", 1).text();
        QCOMPARE(velocity, velocityBefore); // the creep velocity never stays behind
    }

private:
    QString velocityBefore;
    int samples = -1;
    QString result;
};

// The tableau polls an axis that never answers: each failed step drains the
// link, and the drain lets events through.
class TableauPollCase : public Operation {
public:
    explicit TableauPollCase(SimulatorBus &) {
        UserTableau.Buttons[1] = {"0.5 1 nr", "Go", {}, {}, {}, "Moves axis 1", 1, true};
        TestLink().AxisPresent[4] = true;
        TestLink().HighestAxis = 4;
    }
    void run(const std::function<void()> &intrude) override {
        const QString position = Query(QString(), "np", 1).text();
        const auto act = WhenOpened(
            f_usrbtn, [] { return true; },
            [&] {
                bool intruded = false;
                const auto in = WhenTrue([] { return LinkHolder() == "poll drain"; },
                                         [&] {
                                             intrude();
                                             intruded = true;
                                         });
                f_usrbtn->spe_axis->setValue(4);
                QTRY_VERIFY(intruded && !LinkHeld()); // that drain is over
                polling = f_usrbtn->Timer1->isActive();
            });
        f_main->mi_usrtableauClick();
        const QString after = Query(QString(), "np", 1).text();
        moved = after != position;
    }
    QWidget *window() override { return f_usrbtn; }
    QMap<QString, int> holds() const override { return {{"poll drain", -1}}; }
    void stop() override { f_usrbtn->btn_stop->click(); }
    // The buttons follow the motion; a click during a drain does nothing.
    Start start() override {
        return {f_usrbtn->usrbtn[1], [] { f_usrbtn->FireButton(1); }, false};
    }
    // Only the close box ends the tableau's poll.
    bool endsEarly(Intrusion intrusion) const override { return intrusion == Intrusion::CloseBox; }
    void checkEnd(bool endedEarly) override {
        QVERIFY(!moved);
        QCOMPARE(polling, !endedEarly);
        QVERIFY(!f_usrbtn->Timer1->isActive());
        QTRY_VERIFY(f_main->Timer1->isActive()); // the main window's poll, alone again
    }

private:
    bool polling = false;
    bool moved = true;
};

class JogCase : public Operation {
public:
    explicit JogCase(SimulatorBus &) {}
    void run(const std::function<void()> &intrude) override {
        f_main->btn_speedmodeClick();
        QVERIFY(f_speedmode->isVisible());
        bool intruded = false;
        const auto in = WhenTrue([] { return LinkHolder() == "jog" && MainStatus.SpeedFlag; },
                                 [&] {
                                     intruded = true;
                                     intrude();
                                 });
        pressKey(f_speedmode, QEvent::KeyPress, Qt::Key_Right);
        QTRY_VERIFY(intruded);
        if (f_speedmode->isVisible())
            pressKey(f_speedmode, QEvent::KeyRelease, Qt::Key_Right);
        QTRY_VERIFY(!LinkHeld());
        QTRY_VERIFY(!moving());
        if (f_speedmode->isVisible())
            f_speedmode->close();
    }
    QWidget *window() override { return f_speedmode; }
    QMap<QString, int> holds() const override { return {{"jog", 1}, {"poll drain", -1}}; }
    void stop() override { escape(); }
    // The arrows stay as they are; a press while another operation holds the
    // link does nothing.
    Start start() override {
        return {nullptr, [] { pressKey(f_speedmode, QEvent::KeyPress, Qt::Key_Right); }, false};
    }
    bool loopBelow() const override { return false; }
    void escape() override { pressKey(f_speedmode, QEvent::KeyPress, Qt::Key_Escape); }
    void checkEnd(bool) override { QVERIFY(!moving()); }

private:
    static bool moving() { return Query(QString(), "nst", 1).text().trimmed().toInt() & 1; }
};
} // namespace

Q_DECLARE_METATYPE(Intrusion)

class TestOneOperation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RequireMinimising(); }
    // The program-wide records a case changes start afresh for the next.
    void init() { cleanup(); }
    void cleanup() {
        UserTableau = {};
        MainStatus = {};
        ListShared = {};
    }

    void restoreIsASpontaneousShow();
    void restoreLeavesEveryWindowAsItWas();
    void checksCatchAQuestionAskedBeforeItsAnswer();

    void listRun_data() { intrusions(); }
    void listRun();
    void cloneCreation_data() { intrusions(); }
    void cloneCreation();
    void cloneDownloadOneAxis_data() { intrusions(); }
    void cloneDownloadOneAxis();
    void cloneDownloadAllControllers_data() { intrusions(); }
    void cloneDownloadAllControllers();
    void settingsExport_data() { intrusions(); }
    void settingsExport();
    void settingsDownload_data() { intrusions(); }
    void settingsDownload();
    void readOut_data() { intrusions(); }
    void readOut();
    void parameterSet_data() { intrusions(); }
    void parameterSet();
    void diagnosticsRun_data() { intrusions(); }
    void diagnosticsRun();
    void tableauPoll_data() { intrusions(); }
    void tableauPoll();
    void jog_data() { intrusions(); }
    void jog();

private:
    static void intrusions();
    template <class Op, class... Args> static void runTable(Args... args);
};

void TestOneOperation::intrusions() {
    QTest::addColumn<Intrusion>("intrusion");
    QTest::newRow("restore") << Intrusion::Restore;
    QTest::newRow("STOP then start again") << Intrusion::StopThenStart;
    QTest::newRow("start again") << Intrusion::StartAgain;
    QTest::newRow("another window's entry") << Intrusion::OtherWindow;
    QTest::newRow("close box") << Intrusion::CloseBox;
    QTest::newRow("Escape") << Intrusion::Escape;
}

template <class Op, class... Args> void TestOneOperation::runTable(Args... args) {
    QFETCH(Intrusion, intrusion);
    SimulatorBus bus;
    QVERIFY(Link.Connected);
    Op op(bus, args...);
    RunCase(bus, op, intrusion);
}

// The restore the table injects is the one the window system makes: a window
// shown again after it was minimised gets a spontaneous show event.
void TestOneOperation::restoreIsASpontaneousShow() {
    struct Watch : QObject {
        QList<bool> shows;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Show)
                shows << event->spontaneous();
            return false;
        }
    } watch;
    QWidget window;
    window.installEventFilter(&watch);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MinimiseAndRestore(&window);
    QCOMPARE(watch.shows, (QList<bool>{false, true}));
}

// Every window with an opening sequence, restored from minimised while the
// operator has typed into it: nothing is read again, reset or said twice.
void TestOneOperation::restoreLeavesEveryWindowAsItWas() {
    SimulatorBus bus;
    QVERIFY(Link.Connected);
    QVERIFY(OpenDebugLog(bus.windows.path(".")));
    DebugLog.DebugOn = true; // every exchange shows in the traffic log
    MainStatus.PollingEnabled = false;
    ListShared.DelayCounter = 30;
    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        {"f_sarol", [] { return f_sarol.get(); }},
        {"f_delay", [] { return f_delay.get(); }},
        {"f_pause", [] { return f_pause.get(); }},
        {"f_editline", [] { return f_editline.get(); }},
        {"f_sc2help", [] { return f_sc2help.get(); }},
        {"f_usrbtn", [] { return f_usrbtn.get(); }},
        {"f_editbutton", [] { return f_editbutton.get(); }},
        {"f_cfg_dynamic_parm", [] { return f_cfg_dynamic_parm.get(); }},
        {"f_stages", [] { return f_stages.get(); }},
        {"f_cfgcl", [] { return f_cfgcl.get(); }},
        {"f_powerup", [] { return f_powerup.get(); }},
        {"f_uservar", [] { return f_uservar.get(); }},
        {"f_mkclone", [] { return f_mkclone.get(); }},
        {"f_dlclone", [] { return f_dlclone.get(); }},
        {"F_export", [] { return f_export.get(); }},
        {"f_cldiag", [] { return f_cldiag.get(); }},
        {"f_speedmode", [] { return f_speedmode.get(); }},
        {"f_handwheel", [] { return f_handwheel.get(); }},
        {"f_opt", [] { return f_opt.get(); }},
        {"f_about", [] { return f_about.get(); }},
        {"f_license", [] { return f_license.get(); }},
        {"f_scale", [] { return f_scale.get(); }},
        {"f_system", [] { return f_system.get(); }},
        {"f_chginc", [] { return f_chginc.get(); }},
        {"f_calc", [] { return f_calc.get(); }},
        {"f_comport", [] { return f_comport.get(); }},
        {"f_dbgbtn", [] { return f_dbgbtn.get(); }},
        {"f_unknown_ctrl", [] { return f_unknown_ctrl.get(); }},
        {"f_consts", [] { return f_consts.get(); }},
        {"f_waittime", [] { return f_waittime.get(); }},
    };
    QFile log(bus.windows.path("debug.txt"));
    for (const auto &[name, made] : windows) {
        QWidget *window = made();
        window->show();
        QTest::qWait(50); // an opening that waits for the window's own loop
        QTRY_VERIFY2(!LinkHeld(), name);
        for (QTimer *timer : window->findChildren<QTimer *>())
            timer->stop();
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (edit->isEnabled() && !edit->isReadOnly() &&
                !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                edit->setText("7,25");
        }
        const QStringList before = ControlsOf(window);
        const qsizetype said = bus.said.messages.size();
        const qint64 traffic = log.size();
        TakenHolds taken;
        MinimiseAndRestore(window);
        settle();
        QTest::qWait(50);
        QVERIFY2(ControlsOf(window) == before, name);
        QVERIFY2(taken.names.isEmpty(), name);
        QVERIFY2(log.size() == traffic, name);
        QVERIFY2(bus.said.messages.size() == said, name);
        window->close();
        QTRY_VERIFY2(!LinkHeld(), name);
    }
    CloseDebugLog();
}

// Both test controllers catch a program that speaks before its answer came.
void TestOneOperation::checksCatchAQuestionAskedBeforeItsAnswer() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.holdAnswers(HoldAnswersMs);
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    QVERIFY(ConnectTo(peer));
    (void)Query(QString(), "gne", 1);
    (void)Query(QString(), "gne", 2);
    QVERIFY(peer.interleaved().isEmpty());
    Send(QString(), "gne", 3); // the answer is owed, and nobody waits for it
    (void)Query(QString(), "gne", 4);
    QTRY_COMPARE(peer.interleaved(), QList<QByteArray>{" 4 gne"});
    ResetLinkAndLog();

    SimProcess sim({"--hold-answers", QString::number(HoldAnswersMs)});
    QVERIFY(sim.openLink());
    (void)Query(QString(), "gne", 1);
    (void)Query(QString(), "gne", 2);
    Send(QString(), "gne", 1);
    (void)Query(QString(), "gne", 2);
    QTRY_COMPARE(sim.interleavings().size(), 1);
    QVERIFY(sim.interleavings().first().contains("\" 2 gne\" came while \" 1 gne\""));
    ResetLinkAndLog();
}

void TestOneOperation::listRun() {
    runTable<ListRunCase>();
}
void TestOneOperation::cloneCreation() {
    runTable<CloneCreationCase>();
}
void TestOneOperation::cloneDownloadOneAxis() {
    runTable<CloneDownloadCase>(false);
}
void TestOneOperation::cloneDownloadAllControllers() {
    runTable<CloneDownloadCase>(true);
}
void TestOneOperation::settingsExport() {
    runTable<SettingsExportCase>();
}
void TestOneOperation::settingsDownload() {
    runTable<SettingsDownloadCase>();
}
void TestOneOperation::readOut() {
    runTable<ReadOutCase>();
}
void TestOneOperation::parameterSet() {
    runTable<ParameterSetCase>();
}
void TestOneOperation::diagnosticsRun() {
    runTable<DiagnosticsCase>();
}
void TestOneOperation::tableauPoll() {
    runTable<TableauPollCase>();
}
void TestOneOperation::jog() {
    runTable<JogCase>();
}

TARVEX_TEST_MAIN(TestOneOperation)
#include "tst_oneoperation.moc"
