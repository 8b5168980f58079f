/*
 * Shared start and end of every command-line run, all working on the global Link, BaseDir and
 * DebugLog state. PrepareRun finds the controller data directory, reads the settings file and
 * applies the command-line link overrides. It then loads the controller list and, when asked,
 * opens the debug log; it runs first, since the others rely on the BaseDir and link settings it
 * sets. ConnectControllers opens the link and scans the asked axes, and OpenLinkFor and
 * OpenLinkToAxis wrap it for commands, turning a failure into a reported exit code.
 * LoadTypeCommands and RequirePresentAxis check that the connection found something usable, and
 * EndRun closes everything down.
 */
#include "ctl/ctlsetup.h"

#include "common/shared.h"
#include "common/textfile.h"
#include "ctl/ctlcommands.h"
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
#include <algorithm>

namespace {
// The path is relative to a data directory; whether this file exists decides whether a directory
// holds controller data.
const QString ControllerListName = QStringLiteral("controller/controller.txt");

bool holdsControllerData(const QString &dir) {
    return QFileInfo::exists(QDir(dir).filePath(ControllerListName));
}

// Starts from the current link settings so that options not given keep their values. --tcp needs
// its port set too. With both --tcp and --serial the serial device wins, since it is applied last.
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

// Joins numbers for messages: {3, 7, 12} gives "3, 7, 12".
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
    // Reached only when the file opened, so a failure leaves DebugOn as it was.
    DebugLog.DebugOn = true;
    WriteDebugLine(StartStamp(), "Start");
    RestartDebugClock();
    return std::nullopt;
}

// The controller data: the directory --data names; else the one the window
// uses, once it holds the data; else the data shipped beside the program.
std::optional<QString> findData(const QString &dataDir, const QString &shippedDataDir, bool named) {
    // A directory named by --data is taken even without controller data, so the later list load
    // reports what is missing there instead of falling back.
    if (named || holdsControllerData(dataDir))
        return dataDir;
    if (holdsControllerData(shippedDataDir))
        return shippedDataDir;
    return std::nullopt;
}

CtlFailure noDataFailure(const QString &dataDir, const QString &shippedDataDir) {
    return {
        CtlExit::Usage,
        QString("no controller data: neither %1 (the window's data directory) nor %2 "
                "(installed beside tarvexctl) holds %3; --data DIR names the directory "
                "that does")
            .arg(QDir::cleanPath(dataDir), QDir::cleanPath(shippedDataDir), ControllerListName)};
}

CtlOutcome readSettings(const QString &settingsPath, const CtlOptions &options, CtlReport &report) {
    const SettingsReadResult read = ReadSettingsFile(settingsPath);
    if (read.readFailed)
        return CtlFailure{CtlExit::Usage, "cannot read " + settingsPath + ": " + read.readError};
    // Rejected lines do not stop the run; their defaults stand and they are only reported.
    if (!read.rejectedLines.isEmpty())
        report.message(settingsPath + ": line " + numbers(read.rejectedLines) +
                       " could not be used; its default value is taken instead");
    // The units too: the clone header and the position read-outs show them.
    ApplyProgramSettings(read.settings);
    // Applied after the file, so the command line wins over the saved link settings.
    overrideLink(options);
    // The hint shows only when neither the file nor a link option chose the link.
    if (!QFileInfo::exists(settingsPath) && !options.tcpHost && !options.serialDevice)
        report.message(QString("no settings file %1: trying the default link %2; --tcp "
                               "HOST:PORT or --serial DEVICE names another")
                           .arg(settingsPath, LinkPlace()));
    return std::nullopt;
}

// DeviceBusy and unknown codes prefer the detail text; an unknown code 42 without detail reads
// "error 42".
QString openErrorText(int code, const QString &detail) {
    switch (code) {
    case LinkError::NoSuchDevice:
        return "no such device or port";
    case LinkError::HostNotFound:
        return "host not found";
    case LinkError::DeviceBusy:
        return detail.isEmpty() ? QString("port owned by other process") : detail;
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
        return detail.isEmpty() ? "error " + QString::number(code) : detail;
    }
}

// "axes 1 to 16", "axis 2", "axes 1, 3"
QString askedText(const std::optional<QList<int>> &axes) {
    // Without a list the whole bus was asked: with LastAxis 16 this gives "axes 1 to 16".
    if (!axes)
        return QString("axes 1 to %1").arg(Link.LastAxis);
    return (axes->size() == 1 ? "axis " : "axes ") + numbers(*axes);
}

AskedAxes askedMask(const QList<int> &axes) {
    AskedAxes asked{};
    for (int axis : axes) {
        // Axis numbers outside 1 to MaxAxis are dropped, so they never index past the mask.
        if (axis >= 1 && axis <= MaxAxis)
            asked[axis] = true;
    }
    return asked;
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
    const bool named = !options.dataDir.isEmpty();
    // dataDir stays the settings location even when the controller data falls back to the shipped
    // directory: tarvexterm.cfg is read from dataDir, not from BaseDir.
    const QString dataDir = named ? options.dataDir : LauncherDataDir();
    const std::optional<QString> data = findData(dataDir, shippedDataDir, named);
    if (!data)
        return noDataFailure(dataDir, shippedDataDir);
    // BaseDir is made absolute and clean, since the controller list, the command tables and the
    // messages build their paths from it.
    BaseDir = QDir::cleanPath(QDir(*data).absolutePath());

    if (const CtlOutcome failure =
            readSettings(QDir(dataDir).filePath("tarvexterm.cfg"), options, report))
        return failure;

    QString why;
    if (!LoadControllerList(BaseDir, &why))
        return CtlFailure{CtlExit::Usage, "cannot read " + why +
                                              "; --data DIR names the directory that holds " +
                                              ControllerListName};
    // The debug log opens last, so a run that fails before this point writes no log.
    if (!options.debugFile.isEmpty())
        return openDebugLog(options.debugFile);
    return std::nullopt;
}

CtlFailure LinkLostFailure() {
    return {CtlExit::LinkFailed, "the link to " + LinkPlace() + " was lost"};
}

CtlOutcome ConnectControllers(CtlReport &report, const InterruptWatch &interrupt,
                              const std::optional<QList<int>> &axes) {
    PrepareScan();
    // With a list the scan stops at its highest axis: for axes {2, 5} it scans up to 5, and the
    // mask marks only 2 and 5.
    if (axes && !axes->isEmpty())
        ScanUpTo(*std::max_element(axes->begin(), axes->end()));
    ScanProgress progress;
    progress.cancelled = [&interrupt] { return interrupt.requested(); };
    progress.step = [&report](int axis) {
        report.progress(
            QString("scanning %1: axis %2 of %3").arg(LinkPlace()).arg(axis).arg(Link.LastAxis));
    };
    OpenLink(progress, axes ? askedMask(*axes) : EveryAxis());
    // Interruption is checked first, so a Ctrl+C during the scan is reported as such even when the
    // open also failed.
    if (interrupt.requested())
        return CtlFailure{CtlExit::Interrupted, "interrupted while scanning"};
    if (Link.OpenError != LinkError::Ok)
        return CtlFailure{CtlExit::LinkFailed,
                          "cannot open " + LinkPlace() + ": " +
                              openErrorText(Link.OpenError, Link.OpenErrorDetail)};
    if (LinkLost())
        return LinkLostFailure();
    if (Link.AxisCount == 0)
        return CtlFailure{
            CtlExit::LinkFailed,
            QString("no controller answered at %1 (%2 asked)").arg(LinkPlace(), askedText(axes))};
    FindPresentAxisRange();
    // As the window does, an undescribed type is named and the run goes on with
    // what every type offers.
    if (!Link.Controller.traitsProblem.isEmpty())
        report.message(UndescribedTypeText(Link.Controller));
    // The link is checked again after this read, since the read may have lost it.
    if (Link.Controller.traits.serialNumberAtConnect)
        ReadSerialNumber();
    return LinkLost() ? std::optional(LinkLostFailure()) : std::nullopt;
}

std::optional<int> OpenLinkFor(CtlContext &context, const std::optional<QList<int>> &axes) {
    const CtlOutcome failure = ConnectControllers(context.report, context.interrupt, axes);
    if (!failure)
        return std::nullopt;
    // An interruption returns its exit code without report.fail, so no failure message is said.
    if (failure->exitCode == CtlExit::Interrupted)
        return CtlExit::Interrupted;
    return context.report.fail(*failure);
}

std::optional<int> OpenLinkToAxis(CtlContext &context, int axis) {
    if (const auto failed = OpenLinkFor(context, QList<int>{axis}))
        return failed;
    // The type's table is loaded before the axis is checked, so an unlisted type is reported ahead
    // of an absent axis.
    if (const CtlOutcome failure = LoadTypeCommands())
        return context.report.fail(*failure);
    if (const CtlOutcome failure = RequirePresentAxis(axis))
        return context.report.fail(*failure);
    return std::nullopt;
}

std::optional<QStringList> ReadCtlFile(const QString &path, CtlReport &report) {
    QString why;
    std::optional<QStringList> lines = ReadTextLines(path, &why);
    if (!lines)
        report.fail(CtlExit::Usage, "cannot read " + path + ": " + why);
    return lines;
}

CtlOutcome LoadTypeCommands() {
    // An unlisted type is named by the identify reply of Link.LowestAxis.
    if (!Link.Controller.identified())
        return CtlFailure{CtlExit::Mismatch,
                          QString("axis %1 answers \"%2\", a controller that %3 does not list")
                              .arg(Link.LowestAxis)
                              .arg(Link.IdentifyReply[Link.LowestAxis])
                              .arg(QDir(BaseDir).filePath(ControllerListName))};
    QString why;
    if (!LoadCommandTable(BaseDir, Link.ControllerDir, &why))
        return CtlFailure{CtlExit::Usage, "cannot read " +
                                              CommandTablePath(BaseDir, Link.ControllerDir) + ": " +
                                              why};
    return std::nullopt;
}

CtlOutcome RequirePresentAxis(int axis) {
    // The range is checked before indexing AxisPresent, so axis 0 or an axis above MaxAxis is
    // reported as not answering.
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
    // An empty line goes out only while connected, and the link closes only if it is open. The
    // debug log closes last, after all link traffic of the run.
    if (Link.Connected)
        Send(QString(), QString(), 0);
    if (Link.LinkOpen)
        CloseLink();
    CloseDebugLog();
}
