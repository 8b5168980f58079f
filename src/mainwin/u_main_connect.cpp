#include "mainwin/u_main.h"

#include "common/colours.h"
#include "common/messages.h"
#include "common/shared.h"
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/exchange.h"
#include "link/identify.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "link/u_showcon.h"
#include "link/u_unknown_ctrl.h"
#include "mainwin/titles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
bool isUnknown() {
    return !Link.Controller.identified();
}

void warnIfMixed() {
    if (Link.MixedControllers && Link.WarnMixed && Link.AxisCount > 0)
        ShowMessage(MessageKind::Warning,
                    "Warning:", "You are using different controllers/firmware!");
}

// The code alone tells the operator little: what the system said, and where,
// follows it.
QString openErrorText(int code, const QString &detail) {
    if (code == LinkError::DeviceBusy)
        return "Port owned by other process!";
    const QString text = "Unknown error: " + QString::number(code);
    return detail.isEmpty() ? text : text + " (" + detail + ")";
}
} // namespace

void Tf_main::mi_connectClick() {
    const auto hold = TakeLink(QStringLiteral("connect"));
    if (!hold)
        return;
    PrepareScan();
    cloneCreationSinceScan = false;
    btn_connect->setEnabled(false);
    mi_connect->setEnabled(false);

    f_consts->show();
    const bool answered = OpenLink(f_consts->progress());
    QApplication::processEvents();
    // The window's own close counts as a cancel.
    const bool cancelled = f_consts->scanCancelled();
    f_consts->close();
    // Axes that answered before the connection closed are not offered as found.
    if (EndLinkIfLost())
        return;

    if (answered && Link.OpenError == LinkError::Ok) {
        if (isUnknown() && Link.AxisCount > 0)
            AskUnknownController();
        warnIfMixed();
        if (isUnknown() && Link.AxisCount == 0)
            setWindowTitle(NoControllerTitle());
        if (!isUnknown()) {
            showControllersFound(Link.Controller.traits.devicesOf(Link.AxisCount));
            if (Link.AxisCount > 0)
                adoptScannedAxes();
            enableMultiAxisItems();
            setNoErrorLine();
            RefreshControls();
            lb_scalefac->setVisible(true);
            ShowScaleFactor();
        }
    } else if (Link.OpenError != LinkError::Ok) {
        ShowMessage(MessageKind::Error,
                    "Error:", openErrorText(Link.OpenError, Link.OpenErrorDetail));
        btn_connect->setEnabled(true);
        mi_connect->setEnabled(true);
    } else if (!cancelled) {
        sayNoControllerAnswered();
    }
    RefreshControls();
    if (Link.Connected && Link.Controller.traits.serialNumberAtConnect)
        ReadSerialNumber();
}

void Tf_main::btn_rescanClick() {
    const auto hold = TakeLink(QStringLiteral("rescan"));
    if (!hold)
        return;
    btn_rescan->setEnabled(false);
    Timer1->stop();
    CloseSpeedModeWindow();
    PrepareScan();
    cloneCreationSinceScan = false;
    btn_rbbt->setEnabled(false);
    setWindowTitle("TarvexTerm");
    for (QCheckBox *item : chg_axis_item)
        item->setChecked(false);
    if (Link.AxisCount > 0)
        CommandTable.clear();

    f_consts->show();
    RescanLink(f_consts->progress());
    const bool cancelled = f_consts->scanCancelled();
    f_consts->close();
    if (EndLinkIfLost())
        return;

    const bool nothingAnswered = Link.AxisCount == 0 && !cancelled;
    if (isUnknown() && Link.AxisCount > 0)
        AskUnknownController();
    warnIfMixed();
    if (isUnknown() && Link.AxisCount == 0) {
        setWindowTitle(NoControllerTitle());
        RefreshControls();
    }
    if (nothingAnswered)
        sayNoControllerAnswered();
    if (!isUnknown()) {
        setNoErrorLine();
        RefreshControls();
        showControllersFound(Link.AxisCount);
        if (Link.AxisCount > 0)
            adoptScannedAxes();
        enableMultiAxisItems();
        RefreshControls();
        lb_scalefac->setVisible(true);
        ShowScaleFactor();
        if (Link.Controller.traits.serialNumberAtConnect)
            ReadSerialNumber();
    }
    btn_rescan->setEnabled(true);
}

// The link is not pulled from under an operation; its own Stop ends it first.
void Tf_main::mi_discnntClick() {
    if (LinkHeld())
        return;
    if (Link.Connected) {
        Timer1->stop();
        Send(QString(), QString(), 0);
    }
    endLink();
}

// Nobody is left to receive the empty lines of a disconnect; the window must not
// go on showing a connection that is gone.
bool Tf_main::EndLinkIfLost() {
    if (!Link.LinkOpen || !LinkLost())
        return false;
    const QString lost = LostLinkText();
    Timer1->stop();
    endLink();
    ShowMessage(MessageKind::Error, "Error:", lost);
    return true;
}

void Tf_main::endLink() {
    CloseSpeedModeWindow();
    if (Link.AxisCount > 0)
        CommandTable.clear();
    if (Link.LinkOpen)
        CloseLink();
    lb_available->setVisible(false);
    lb_scalefac->setVisible(false);
    btn_rbbt->setEnabled(false);
    setWindowTitle("TarvexTerm");
    ForgetScan();
    cloneCreationSinceScan = false;
    for (QCheckBox *item : chg_axis_item)
        item->setChecked(false);
    if (QFileDialog *dialog = SaveDialog1.made())
        dialog->selectFile(QString());
    btn_nsave->setText("nsave");
    btn_reset->setText("nreset");
    lb_sd->setVisible(false);
    RefreshControls();
}

// Silence is no answer the operator can read: the scan says where it asked and
// where the port is changed. The link stays open for a rescan or a disconnect.
void Tf_main::sayNoControllerAnswered() {
    ShowMessage(MessageKind::Error, "Error:", NoControllerText());
}

void Tf_main::AskUnknownController() {
    const bool useAnyway = Ask(MessageKind::Error, Answers::YesNo, "Question",
                               "The controller is unknown! Continue?") &&
                           f_unknown_ctrl->exec() == QDialog::Accepted;
    if (useAnyway) {
        ChooseControllerType(f_unknown_ctrl->Chosen());
    } else {
        if (Link.LinkOpen)
            CloseLink();
        ForgetAnsweredAxes();
        lb_available->setVisible(false);
        lb_scalefac->setVisible(false);
    }
    RefreshControls();
}

void Tf_main::showControllersFound(int count) {
    lb_available->setText(QString("There are %1 SMC-Controllers available!").arg(count));
    lb_available->setVisible(true);
    if (Link.Controller.traits.speaksOrvan()) {
        btn_nsave->setText("save");
        btn_reset->setText("reset");
    }
    FindPresentAxisRange();
}

void Tf_main::adoptScannedAxes() {
    setWindowTitle(ConnectedTitle());
    loadCommandTable();
    spe_axis->blockSignals(true);
    spe_axis->setRange(Link.LowestAxis, Link.HighestAxis);
    spe_axis->setValue(Link.LowestAxis);
    spe_axis->blockSignals(false);
    SetCurrentAxis(Link.LowestAxis);
    detectClosedLoopAxes();
}

// Every closed-loop query ends alike: a current axis with the option starts from
// a clean error line, so no stale error stays on screen.
void Tf_main::detectClosedLoopAxes() {
    if (DetectClosedLoop(Link.CurrentAxis))
        setNoErrorLine();
}

// An unreadable command table leaves the link connected with every command
// unknown, an unusable traits file the type undescribed; the operator learns
// which file to mend.
void Tf_main::loadCommandTable() {
    if (!LoadCommandTable(BaseDir, Link.ControllerDir))
        ShowMessage(MessageKind::Error, "Error:",
                    "The command table \"" + CommandTablePath(BaseDir, Link.ControllerDir) +
                        "\" could not be read: every command is unknown until it is mended.");
    if (!Link.Controller.traitsProblem.isEmpty())
        ShowMessage(MessageKind::Error, "Error:", UndescribedTypeText(Link.Controller));
}

void Tf_main::enableMultiAxisItems() {
    const bool several = Link.AxisCount > 1;
    ed_rbbtcmd->setEnabled(several);
    chg_axis->setEnabled(several);
    if (!several)
        btn_rbbt->setEnabled(false);
    for (int i = 0; i < 16; ++i)
        chg_axis_item[i]->setEnabled(Link.AxisPresent[i + 1]);
}

void Tf_main::setNoErrorLine() {
    lb_clerr->setText("No Error");
    Paint(lb_clerr, Colour::Lime);
}
