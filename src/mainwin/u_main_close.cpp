#include "mainwin/u_main.h"

#include "cmdlist/u_editsc2.h"
#include "common/messages.h"
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/mainstatus.h"
#include "poll/pollpause.h"
#include "tableau/u_usrbtn.h"

#include <QCloseEvent>
#include <QStringList>

namespace {
// What the program's close would leave running, in the operator's words;
// empty when nothing runs.
QString runningWork() {
    QStringList running;
    if (Link.Connected && MainStatus.Moving)
        running << QString("Axis %1 is moving.").arg(Link.CurrentAxis);
    if (LinkHeld())
        running << "Still running: " + LinkHolder() + '.';
    return running.join('\n');
}
} // namespace

void Tf_main::mi_closeClick() {
    close();
}

// File > Close, Quit and the close box all come here; the close may be called
// off, or it is final.
void Tf_main::closeEvent(QCloseEvent *event) {
    if (!closed && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Edits no file has are asked about as their editors ask. An axis that moves,
// or work that holds the link, is never left running by a close: the operator
// stops it or stays.
bool Tf_main::FormCloseQuery() {
    if (!MayDropUnsavedList())
        return false;
    if (Tf_usrbtn *tableau = f_usrbtn.ifMade(); tableau && !tableau->offerToSaveEdits())
        return false;
    const QString running = runningWork();
    if (running.isEmpty())
        return true;
    if (!Ask(MessageKind::Question, Answers::StopAndCloseCancel, "Question",
             running + "\n\nStop the axes and close the program?"))
        return false;
    if (Link.LinkOpen)
        SendStopCharacter();
    return true;
}

// Runs once, whether the window is closed or destroyed first.
void Tf_main::FormClose() {
    if (closed)
        return;
    closed = true;
    CloseSpeedModeWindow();
    StopPolling(Timer1);
    if (Link.Connected)
        Send(QString(), QString(), 0);
    CommandTable.clear();
    ForgetControllerList();
    if (Link.LinkOpen)
        CloseLink();
    if (DebugLog.DebugOpen)
        CloseDebugLog();
    layout.clear();
}
