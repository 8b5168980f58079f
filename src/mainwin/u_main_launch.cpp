#include "mainwin/u_main.h"

#include "diag/u_speedmode.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "mainwin/axiscommands.h"
#include "poll/pollpause.h"

#include <QDialog>
#include <QTimer>

// A jog must never outlive the window that steers it, so every dialog that
// takes over the controllers closes it first; its close sends the stop.
void Tf_main::CloseSpeedModeWindow() {
    if (Tf_speedmode *window = f_speedmode.ifMade(); window && window->isVisible())
        window->close();
}

// A window's opening is work: while an operation holds the link it does not open.
int Tf_main::ExecControllerDialog(QDialog *dialog, PollingAfter after) {
    int result = QDialog::Rejected;
    if (LinkHeld())
        return result;
    {
        PollPause pause(Timer1);
        CloseSpeedModeWindow();
        result = dialog->exec();
    }
    if (after == PollingAfter::WhenAxisPresent)
        PollWhenAxisPresent();
    return result;
}

void Tf_main::PollWhenAxisPresent() {
    if (Link.Connected && Link.AxisPresent[Link.CurrentAxis])
        Timer1->start();
    else
        Timer1->stop();
}

int Tf_main::ExecParameterDialog(QDialog *dialog) {
    if (LinkHeld())
        return QDialog::Rejected;
    SendStopCharacter();
    CloseSpeedModeWindow();
    AddHistory(StopHistoryLine);
    return ExecControllerDialog(dialog, PollingAfter::AsFound);
}
