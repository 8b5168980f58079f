#include "mainwin/u_main.h"

#include "common/formsize.h"
#include "common/messages.h"
#include "common/shared.h"
#include "link/linkstate.h"
#include "mainwin/settingsfile.h"
#include "poll/pollpause.h"
#include "units/u_calc.h"
#include "units/u_chginc.h"
#include "units/u_scalefactors.h"
#include "units/u_systemunit.h"
#include "units/u_unitdisplay.h"
#include "units/unitstate.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

namespace {
QString settingsPath() {
    return BasePath("tarvexterm.cfg");
}

QString rejectedLinesText(const QList<int> &lines) {
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line);
    return "tarvexterm.cfg: line " + numbers.join(", ") +
           " could not be used; its default value is taken instead.";
}
} // namespace

void Tf_main::applySettings(const ProgramSettings &s) {
    ApplyProgramSettings(s);
    mi_showhints->setChecked(s.ShowHints);
    mi_alive->setChecked(s.ShowAlive);
    cbx_direct->setChecked(s.DirectMode);
    lb_unit->setText(Units.UnitName[1]);
}

ProgramSettings Tf_main::currentSettings() const {
    ProgramSettings s;
    s.SerialDevice = Link.SerialDevice;
    s.BaudRate = Link.BaudRate;
    s.TcpAddress = Link.TcpAddress;
    s.TcpPort = Link.TcpPort;
    s.UseTcp = Link.UseTcp;
    s.TargetIncrement = fle_target->singleStep();
    s.TargetDecimals = fle_target->decimals();
    s.ShowHints = mi_showhints->isChecked();
    s.LinearUnit = Units.LinearUnit;
    s.RotationUnit = Units.RotationUnit;
    s.AxisUnit = Units.UnitName;
    s.DirectMode = cbx_direct->isChecked();
    for (int axis = 1; axis <= MaxAxis; ++axis)
        s.ScaleFactor[axis] = ScaleFactorOf(axis);
    s.WarnMixed = Link.WarnMixed;
    s.FailPort = Link.FailPort;
    s.LastController = Link.LastController;
    s.ShowAlive = mi_alive->isChecked();
    return s;
}

// Start-up values first, then whatever the file says; a faulty line is named
// once and start-up goes on with its default.
void Tf_main::readSettings() {
    applySettings(StartupSettings());
    if (!QFileInfo::exists(settingsPath()))
        return;
    const SettingsReadResult read = ReadSettingsFile(settingsPath());
    if (read.readFailed) {
        ShowMessage(MessageKind::Error, "Error:", "tarvexterm.cfg could not be read.");
        return;
    }
    applySettings(read.settings);
    if (!read.rejectedLines.isEmpty())
        ShowMessage(MessageKind::Error, "Error:", rejectedLinesText(read.rejectedLines));
    fle_target->setDecimals(read.decimalsConverted ? read.settings.TargetDecimals : 3);
}

void Tf_main::mi_savecfgClick() {
    QString error;
    if (!WriteSettingsFile(settingsPath(), currentSettings(), &error))
        ShowMessage(MessageKind::Error, "Error:", error);
}

void Tf_main::mi_ws_stddClick() {
    resize(DefaultFormWidth, DefaultFormHeight);
}

void Tf_main::mi_ws_cmClick() {
    resize(userSize);
}

void Tf_main::mi_ws_saveClick() {
    QString error;
    if (!WriteFormSize(QDir::current().filePath("form_size.txt"), width(), height(), &error)) {
        ShowMessage(MessageKind::Error, "Error:", error);
        return;
    }
    mi_ws_cm->setText(FormSizeCaption(FormSizeLine(width(), height())));
}

void Tf_main::mi_settingsClick() {
    mi_ws_cs->setText(QString("Current Size = %1x%2").arg(width()).arg(height()));
}

void Tf_main::mi_showhintsClick() {
    ApplyShowHints();
}

void Tf_main::ApplyShowHints() {
    ShowHintsOn = mi_showhints->isChecked();
    InstallHintGate();
}

void Tf_main::recordDesignLayout() {
    layout.setDesignSize(size());
    for (QWidget *child : centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        layout.addControl(DesignBounds::fromRect(child->geometry()));
}

void Tf_main::ScaleLayout() {
    const auto bounds = layout.scaleTo(size());
    if (!bounds)
        return;
    const auto children = centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size() && i < bounds->size(); ++i)
        children[i]->setGeometry((*bounds)[i]);
}

void Tf_main::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Tf_main::FormResize() {
    ScaleLayout();
}

void Tf_main::ShowScaleFactor() {
    ApplyScaleFactorDisplay(lb_scalefac, fle_target, Link.CurrentAxis);
}

void Tf_main::mi_scalefactorClick() {
    PollPause pause(Timer1);
    f_scale->SetAxis(Link.CurrentAxis);
    f_scale->exec();
    ShowScaleFactor();
}

void Tf_main::mi_systemunitsClick() {
    f_system->SetAxis(Link.CurrentAxis);
    f_system->exec();
    lb_unit->setText(Units.UnitName[spe_axis->value()]);
}

void Tf_main::mi_editincClick() {
    if (f_chginc->exec() == QDialog::Accepted)
        ApplyTargetIncrement(fle_target);
}

void Tf_main::mi_calcClick() {
    f_calc->show();
}

// No poll tick talks while the window moves to the new axis; the pause puts
// the timer back as it found it, and the refresh then derives from the new
// axis whether the poll runs at all.
void Tf_main::spe_axisChange() {
    {
        const PollPause switching(Timer1);
        QThread::msleep(50);
        SetCurrentAxis(spe_axis->value());
        ShowScaleFactor();
        showSpeedModeAxis();
        lb_sd->setVisible(false);
    }
    RefreshControls();
}

void Tf_main::connectSettingsMenu() {
    connect(mi_savecfg, &QAction::triggered, this, &Tf_main::mi_savecfgClick);
    connect(mi_ws_stdd, &QAction::triggered, this, &Tf_main::mi_ws_stddClick);
    connect(mi_ws_cm, &QAction::triggered, this, &Tf_main::mi_ws_cmClick);
    connect(mi_ws_save, &QAction::triggered, this, &Tf_main::mi_ws_saveClick);
    connect(mi_settings, &QMenu::aboutToShow, this, &Tf_main::mi_settingsClick);
    connect(mi_showhints, &QAction::triggered, this, &Tf_main::mi_showhintsClick);
    connect(mi_scalefactor, &QAction::triggered, this, &Tf_main::mi_scalefactorClick);
    connect(mi_systemunits, &QAction::triggered, this, &Tf_main::mi_systemunitsClick);
    connect(mi_editinc, &QAction::triggered, this, &Tf_main::mi_editincClick);
    connect(mi_calc, &QAction::triggered, this, &Tf_main::mi_calcClick);
    connect(spe_axis, &QSpinBox::valueChanged, this, &Tf_main::spe_axisChange);
    connect(mi_alive, &QAction::triggered, this, &Tf_main::mi_aliveClick);
}
