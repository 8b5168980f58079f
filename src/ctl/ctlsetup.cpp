#include "ctl/ctlsetup.h"

#include "common/shared.h"
#include "ctl/ctlexit.h"
#include "ctl/ctlinterrupt.h"
#include "ctl/ctloptions.h"
#include "ctl/ctlreport.h"
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/debuglog.h"
#include "link/exchange.h"
#include "link/identify.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate.h"
#include "link/outofstep.h"
#include "mainwin/settingsfile.h"
#include "mainwin/titles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {
const QString ControllerListName = QStringLiteral("controller/controller.txt");

bool holdsControllerData(const QString &dir) {
    return QFileInfo::exists(QDir(dir).filePath(ControllerListName));
}

void overrideLink(const CtlOptions &options) {
    LinkSettings link = Link.settings();
    if (options.tcpHost) {
        link.UseTcp = true;
        link.TcpAddress = *options.tcpHost;
        link.TcpPort = *options.tcpPort;
    }
    if (options.serialDevice) {
        link.UseTcp = false;
        link.SerialDevice = *options.serialDevice;
    }
    if (options.baudRate)
        link.BaudRate = *options.baudRate;
    if (options.lastController)
        link.LastController = *options.lastController;
    ApplyLinkSettings(link);
}

QString numbers(const QList<int> &lines) {
    QStringList texts;
    for (int line : lines)
        texts << QString::number(line);
    return texts.join(", ");
}

CtlOutcome openDebugLog(const QString &path) {
    QString error;
    if (!OpenDebugLogFile(path, &error))
        return CtlFailure{CtlExit::Usage, error};
    DebugLog.DebugOn = true;
    WriteDebugLine(StartStamp(), "Start");
    RestartDebugClock();
    return std::nullopt;
}
} // namespace

QString LauncherDataDir() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString home = env.value("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + "/.local/share";
    return home + "/tarvexterm";
}

CtlOutcome PrepareRun(const CtlOptions &options, const QString &shippedDataDir, CtlReport &report) {
    const QString dataDir = options.dataDir.isEmpty() ? LauncherDataDir() : options.dataDir;
    BaseDir = dataDir;
    if (options.dataDir.isEmpty() && !holdsControllerData(dataDir) &&
        holdsControllerData(shippedDataDir))
        BaseDir = shippedDataDir;
    BaseDir = QDir::cleanPath(QDir(BaseDir).absolutePath());

    const QString settingsPath = QDir(dataDir).filePath("tarvexterm.cfg");
    const SettingsReadResult read = ReadSettingsFile(settingsPath);
    if (read.readFailed)
        return CtlFailure{CtlExit::Usage, "cannot read " + settingsPath};
    if (!read.rejectedLines.isEmpty())
        report.message(settingsPath + ": line " + numbers(read.rejectedLines) +
                       " could not be used; its default value is taken instead");
    // The units too: the clone header and the position read-outs show them.
    ApplyProgramSettings(read.settings);
    overrideLink(options);

    if (!LoadControllerList(BaseDir))
        return CtlFailure{CtlExit::Usage,
                          "cannot read " + QDir(BaseDir).filePath(ControllerListName)};
    if (!options.debugFile.isEmpty())
        return openDebugLog(options.debugFile);
    return std::nullopt;
}

QString OpenErrorText(int code) {
    switch (code) {
    case LinkError::NoSuchDevice:
        return "no such device or port";
    case LinkError::HostNotFound:
        return "host not found";
    case LinkError::DeviceBusy:
        return "port owned by other process";
    case LinkError::PermissionDenied:
        return "permission denied";
    case LinkError::InvalidSetting:
        return "unusable device, baud rate, address or port";
    case LinkError::PeerClosed:
        return "the other end closed the connection";
    case LinkError::TimedOut:
        return "timed out";
    case LinkError::ConnectionRefused:
        return "connection refused";
    case LinkError::HostUnreachable:
        return "host unreachable";
    default:
        return "error " + QString::number(code);
    }
}

CtlFailure LinkLostFailure() {
    return {CtlExit::LinkFailed, "the link to " + LinkPlace() + " was lost"};
}

CtlOutcome ConnectControllers(CtlReport &report, const InterruptWatch &interrupt) {
    PrepareScan();
    ScanProgress progress;
    progress.cancelled = [&interrupt] { return interrupt.requested(); };
    progress.step = [&report](int axis) {
        report.progress(
            QString("scanning %1: axis %2 of %3").arg(LinkPlace()).arg(axis).arg(Link.LastAxis));
    };
    OpenLink(progress);
    if (interrupt.requested())
        return CtlFailure{CtlExit::Interrupted, "interrupted while scanning"};
    if (Link.OpenError != LinkError::Ok)
        return CtlFailure{CtlExit::LinkFailed,
                          "cannot open " + LinkPlace() + ": " + OpenErrorText(Link.OpenError)};
    if (LinkLost())
        return LinkLostFailure();
    if (Link.AxisCount == 0)
        return CtlFailure{CtlExit::LinkFailed,
                          QString("no controller answered at %1 (axes 1 to %2 asked)")
                              .arg(LinkPlace())
                              .arg(Link.LastAxis)};
    FindPresentAxisRange();
    // As the window does, an undescribed type is named and the run goes on with
    // what every type offers.
    if (!Link.Controller.traitsProblem.isEmpty())
        report.message(UndescribedTypeText(Link.Controller));
    if (Link.Controller.traits.serialNumberAtConnect)
        ReadSerialNumber();
    return LinkLost() ? std::optional(LinkLostFailure()) : std::nullopt;
}

CtlOutcome LoadTypeCommands() {
    if (!Link.Controller.identified())
        return CtlFailure{CtlExit::Mismatch,
                          QString("axis %1 answers \"%2\", a controller that %3 does not list")
                              .arg(Link.LowestAxis)
                              .arg(Link.IdentifyReply[Link.LowestAxis])
                              .arg(QDir(BaseDir).filePath(ControllerListName))};
    if (!LoadCommandTable(BaseDir, Link.ControllerDir))
        return CtlFailure{CtlExit::Usage,
                          "cannot read " + CommandTablePath(BaseDir, Link.ControllerDir)};
    return std::nullopt;
}

CtlOutcome RequirePresentAxis(int axis) {
    if (axis >= 1 && axis <= MaxAxis && Link.AxisPresent[axis])
        return std::nullopt;
    return CtlFailure{CtlExit::LinkFailed,
                      QString("axis %1 did not answer the scan at %2").arg(axis).arg(LinkPlace())};
}

void StopControllers() {
    if (Link.Connected)
        SendStopCharacter();
}

void EndRun() {
    // A reply still owed is read before goodbye, so that a slow link is said.
    SettleLettingEventsThrough();
    if (Link.Connected)
        Send(QString(), QString(), 0);
    if (Link.LinkOpen)
        CloseLink();
    CloseDebugLog();
}
