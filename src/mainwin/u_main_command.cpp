#include "mainwin/u_main.h"

#include "common/messages.h"
#include "common/textfile.h"
#include "common/u_axisentry.h"
#include "common/u_historylist.h"
#include "common/u_popupmenu.h"
#include "common/u_savedialog.h"
#include "diag/speedmodestate.h"
#include "link/commandline.h"
#include "link/exchange.h"
#include "link/identify.h"
#include "link/link.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "mainwin/u_waittime.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

namespace {
// Lets a command that was just sent settle before the poll talks again.
constexpr int SettleMs = 50;
} // namespace

// A command holds the link through its wait window, so a second one (or any
// other work) asked for during the wait is refused. The line is checked as
// tarvexctl checks it, so the two never send a line differently.
std::optional<Answer> Tf_main::ExecCommand(QString line, CommandEdit typedIn) {
    line = TrimControl(line);
    std::optional<OperationHold> hold;
    if (!line.isEmpty() && Link.Connected)
        hold = TakeLink(QStringLiteral("command"));
    std::optional<Answer> answer;
    if (hold) {
        const bool polling = Timer1->isActive();
        QThread::msleep(SettleMs);
        if (const auto command = CheckCommandLine(line, cbx_direct->isChecked()))
            answer = runCommand(*command, typedIn, polling);
        else
            AddHistory(NotInCommandTableLine(NormaliseCommandLine(line)));
    }
    if (typedIn == CommandEdit::CommandLine)
        ed_command->selectAll();
    else if (typedIn == CommandEdit::Calculator)
        ed_rbbtcmd->selectAll();
    return answer;
}

// A reply that did not come is said in the history, never shown as an empty one.
std::optional<Answer> Tf_main::runCommand(const CheckedCommand &command, CommandEdit typedIn,
                                          bool polling) {
    const bool resetOverTcp = DropsTcpConnection(command);
    if (typedIn == CommandEdit::CommandLine)
        ed_command->setText(command.line);
    AddHistory(command.line);
    Timer1->stop();
    std::optional<Answer> answer;
    if (command.replyLines > 0)
        answer = Query(command.line, QString(), 0);
    else
        Send(command.line, QString(), 0);
    if (resetOverTcp) {
        AddHistory("  Temporary disconnected by RESET!");
        CloseLink();
    }
    if (answer)
        AddHistory("   " + (*answer ? answer->text() : MissingReplyText(*answer)));
    if (!resetOverTcp && EndLinkIfLost())
        return answer;
    if (command.waitSeconds > 0)
        f_waittime->runFor("SMC-Timeout by the last command", command.waitSeconds);
    // The close box works during the wait: the program has said goodbye, so
    // neither the link nor the poll comes back.
    if (closed)
        return answer;
    if (resetOverTcp) {
        OpenLink();
        cloneCreationSinceScan = false;
    }
    if (command.keyword == "setaxisno")
        applyRenumberedAxis(command.line);
    QThread::msleep(SettleMs);
    // A reset's reconnection may have failed; a timer put back then would
    // poll a closed link.
    if (polling && Link.Connected)
        Timer1->start();
    reloadSpeedModeAfter(command.keyword);
    return answer;
}

// The controller answers to its new number from now on; the program follows it
// and forgets the others until the next scan.
void Tf_main::applyRenumberedAxis(const QString &line) {
    QString text = line;
    if (!text.contains(" setaxisno"))
        text.insert(text.indexOf("setaxisno"), ' ');
    bool ok = false;
    const int axis = text.section(' ', 0, 0).trimmed().toInt(&ok);
    if (!ok || axis < 1 || axis > MaxAxis)
        return;
    MoveStepIndex(Link.CurrentAxis, axis);
    spe_axis->blockSignals(true);
    spe_axis->setRange(axis, axis);
    spe_axis->setValue(axis);
    spe_axis->blockSignals(false);
    FollowRenumberedAxis(axis);
    SetCurrentAxis(axis);
    detectClosedLoopAxes();
}

void Tf_main::AddHistory(const QString &text) {
    AppendHistoryLine(hist, lbx_hist, text);
}

void Tf_main::btn_exeClick() {
    ExecCommand(ed_command->text(), CommandEdit::CommandLine);
}

void Tf_main::ed_commandKeyPress() {
    ExecCommand(ed_command->text(), CommandEdit::CommandLine);
}

// Up and Down walk through the history; true when the key was used.
bool Tf_main::ed_commandKeyDown(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (const auto line = key == Qt::Key_Up ? hist.up() : hist.down())
        ed_command->setText(*line);
    return true;
}

bool Tf_main::spe_axisKeyDown(int key) {
    return EnterTypedAxis(spe_axis, key, Link.LastAxis, [this] { spe_axisChange(); });
}

bool Tf_main::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((watched == ed_command && ed_commandKeyDown(key)) ||
            (watched == spe_axis && spe_axisKeyDown(key)))
            return true;
    }
    if (watched == lb_clerr && event->type() == QEvent::MouseButtonDblClick)
        lb_clerrDblClick();
    return QMainWindow::eventFilter(watched, event);
}

void Tf_main::lbx_histDblClick() {
    if (const QListWidgetItem *item = lbx_hist->currentItem())
        ed_command->setText(item->text().trimmed());
}

void Tf_main::pmi_clearClick() {
    hist.clear();
    lbx_hist->clear();
}

void Tf_main::pmi_saveClick() {
    const auto path = AskSavePath(SaveDialog1, QString());
    if (!path)
        return;
    QString error;
    if (!WriteTextLines(*path, hist.lines(), &error))
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
}

void Tf_main::buildHistoryMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    pmi_clear = PopupMenu1->addAction("Clear");
    pmi_clear->setObjectName("pmi_clear");
    pmi_save = PopupMenu1->addAction("Save To File");
    pmi_save->setObjectName("pmi_save");
    AttachPopupMenu(lbx_hist, PopupMenu1);
    connect(pmi_clear, &QAction::triggered, this, &Tf_main::pmi_clearClick);
    connect(pmi_save, &QAction::triggered, this, &Tf_main::pmi_saveClick);
    connect(lbx_hist, &QListWidget::itemDoubleClicked, this, &Tf_main::lbx_histDblClick);
    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "Save", "Text-Files (*.txt)", "txt");
    // The wait window's Stop is the main window's, from the window's making on.
    f_waittime.setWhenMade([this](Tf_waittime *window) {
        connect(window, &Tf_waittime::stopRequested, this, &Tf_main::mi_stopClick);
    });

    ed_command->installEventFilter(this);
    connect(ed_command, &QLineEdit::returnPressed, this, &Tf_main::ed_commandKeyPress);
    connect(btn_exe, &QPushButton::clicked, this, &Tf_main::btn_exeClick);
}
