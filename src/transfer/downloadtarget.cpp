/*
 * Compares a configuration file with the axes it is about to go to, and decides whether the
 * operator must be asked. CloneFileIdentity and SettingsFileIdentity read the type and serial
 * number the file names. CheckDownload asks each target through AskAxisIdentity, compares it with
 * CompareIdentity and collects the motion lines. ConfirmDownload then reports a silent axis, goes
 * ahead when nothing is out of the ordinary, or asks with the text DownloadQuestion builds.
 */
#include "transfer/downloadtarget.h"

#include "common/messages.h"
#include "link/commandtable.h"
#include "link/link.h"
#include "transfer/clonefile.h"
#include "transfer/cloneheader.h"
#include "transfer/exportline.h"

#include <QSet>
#include <algorithm>

namespace {
const QString ControllerPrefix = QStringLiteral("Controller: ");
const QString SerialPrefix = QStringLiteral("Serialnumber: ");
// A question lists this many motion lines and counts the rest.
constexpr int ShownMotionLines = 10;

// Matched against the last word of a command line, lowercased.
const QSet<QString> MotionCommands{"nm", "nr", "ncal", "nrm", "speed", "nrandmove", "pm"};

// A value the file leaves empty or marks unreported names nothing.
std::optional<QString> named(const std::optional<QString> &value) {
    if (!value)
        return std::nullopt;
    const QString text = value->trimmed();
    if (text.isEmpty() || text.contains(NotReportedMark))
        return std::nullopt;
    return text;
}

std::optional<QString> settingsValue(const QStringList &lines, const QString &prefix) {
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // The first matching line wins, unlike a clone header, where the last does. The value is
        // what follows the prefix up to the line's trimmed end.
        if (trimmed.startsWith(prefix))
            return trimmed.mid(prefix.size());
    }
    return std::nullopt;
}

QString typeWord(const QString &identify) {
    // "Tarvex2 2.14" gives "tarvex2", so type matching ignores case and everything after the first
    // word.
    return identify.trimmed().section(' ', 0, 0).toLower();
}

QString axisName(int axis) {
    return "axis " + QString::number(axis);
}

QString targetIdentity(const AxisIdentity &target) {
    return IdentityText(target.type, target.serial);
}

QStringList differenceLines(const DownloadCheck &check) {
    QStringList lines;
    for (const IdentityDifference &difference : check.differences)
        lines << axisName(difference.axis) + ": " + difference.text;
    return lines;
}
} // namespace

// A value containing the not-reported mark anywhere counts as absent, as an empty one does.
FileIdentity CloneFileIdentity(const QStringList &lines) {
    return {named(CloneHeaderValue(lines, TypeLinePrefix)),
            named(CloneHeaderValue(lines, SerialLinePrefix))};
}

FileIdentity SettingsFileIdentity(const QStringList &lines) {
    return {named(settingsValue(lines, ControllerPrefix)),
            named(settingsValue(lines, SerialPrefix))};
}

AxisIdentity AskAxisIdentity(int axis, bool withSerial) {
    AxisIdentity identity;
    identity.axis = axis;
    const Answer type = Query(QString(), "nidentify", axis);
    identity.identified = type.kind();
    identity.type = type.text().trimmed();
    // Without a type answer the serial number is not asked and serialOffered stays false.
    if (!type)
        return identity;
    identity.serialOffered = withSerial && OffersCommand(CommandTable, "getserialno");
    if (identity.serialOffered) {
        const Answer serial = Query(QString(), "getserialno", axis);
        if (serial)
            identity.serial = serial.text().trimmed();
    }
    return identity;
}

QList<IdentityDifference> CompareIdentity(const FileIdentity &file, const AxisIdentity &axis,
                                          const QString &fileNoun) {
    QList<IdentityDifference> differences;
    const int n = axis.axis;
    // A file without a type, or with another one, is never serialOnly, so it always needs
    // confirmation.
    if (!file.type)
        differences << IdentityDifference{n, false, fileNoun + " names no controller type"};
    else if (typeWord(*file.type) != typeWord(axis.type))
        differences << IdentityDifference{
            n, false,
            QString("%1 was made of a \"%2\" controller, the axis is a \"%3\"")
                .arg(fileNoun, *file.type, axis.type)};
    // Serial numbers are compared only when the axis was asked for one; otherwise a different
    // serial number goes unreported.
    if (!axis.serialOffered)
        return differences;
    // A serial number missing on either side still counts as a difference, marked serialOnly.
    // Present ones are compared as exact text.
    if (!file.serial)
        differences << IdentityDifference{n, true, fileNoun + " names no serial number"};
    else if (!axis.serial)
        differences << IdentityDifference{n, true, "the axis did not report its serial number"};
    else if (*file.serial != *axis.serial)
        differences << IdentityDifference{
            n, true,
            QString("%1 was made of serial number %2, the axis has %3")
                .arg(fileNoun, *file.serial, *axis.serial)};
    return differences;
}

bool IsMotionCommandLine(const QString &line) {
    // The line is trimmed first, so "1 nm " and "NM" both count; a motion word anywhere but last
    // does not.
    return MotionCommands.contains(line.trimmed().section(' ', -1).toLower());
}

QStringList MotionCommandLines(const QStringList &commandLines) {
    QStringList moving;
    for (const QString &line : commandLines) {
        if (IsMotionCommandLine(line))
            moving << line;
    }
    return moving;
}

bool DownloadCheck::needsConfirmation() const {
    return !motionLines.isEmpty() ||
           std::any_of(differences.begin(), differences.end(),
                       [](const IdentityDifference &difference) { return !difference.serialOnly; });
}

DownloadCheck CheckDownload(const FileIdentity &file, const QList<int> &axes,
                            const QStringList &commandLines, const QString &fileNoun,
                            bool compareSerial) {
    DownloadCheck check;
    check.file = file;
    check.motionLines = MotionCommandLines(commandLines);
    for (int axis : axes) {
        const AxisIdentity target = AskAxisIdentity(axis, compareSerial);
        // The first silent axis ends the check. Later axes are not asked, and the silent one is
        // not added to targets. The differences already found are kept.
        if (target.identified != AnswerKind::Answered) {
            check.unanswered = target;
            return check;
        }
        check.differences << CompareIdentity(file, target, fileNoun);
        check.targets << target;
    }
    return check;
}

// Absent values are named: a file with neither gives "no controller type, no serial number".
QString IdentityText(const std::optional<QString> &type, const std::optional<QString> &serial) {
    return type.value_or("no controller type") + ", " +
           (serial ? "serial " + *serial : QString("no serial number"));
}

QString FileIdentityText(const FileIdentity &file) {
    return "The file: " + IdentityText(file.type, file.serial);
}

QString DownloadTargetText(const DownloadCheck &check, const QString &targetName) {
    QStringList targets;
    for (const AxisIdentity &target : check.targets)
        targets << targetIdentity(target);
    const QStringList lines{"Download to " + targetName + ": " + targets.join("; "),
                            FileIdentityText(check.file)};
    return (lines + differenceLines(check)).join('\n');
}

QString UnansweredTargetText(const AxisIdentity &axis) {
    // Answer::missing rebuilds an answer from the recorded kind, so its describe text can say how
    // the question went.
    const Answer missing = Answer::missing(axis.identified);
    return QString("Axis %1 did not answer its identify question (%2); nothing was sent.")
        .arg(axis.axis)
        .arg(missing.describe());
}

QString DownloadQuestion(const DownloadCheck &check, const QString &targetName) {
    QStringList text{"Download to " + targetName + '?'};
    for (const AxisIdentity &target : check.targets)
        text << "Axis " + QString::number(target.axis) + ": " + targetIdentity(target);
    text << FileIdentityText(check.file);
    if (!check.differences.isEmpty())
        text << QString() << differenceLines(check);
    if (!check.motionLines.isEmpty()) {
        text << QString() << "These lines move an axis:";
        // Thirteen motion lines show the first ten, then "and 3 more".
        for (const QString &line : check.motionLines.mid(0, ShownMotionLines))
            text << "   " + line;
        if (check.motionLines.size() > ShownMotionLines)
            text << QString("   and %1 more").arg(check.motionLines.size() - ShownMotionLines);
    }
    text << QString() << "Download anyway?";
    return text.join('\r');
}

DownloadGoAhead ConfirmDownload(const DownloadCheck &check, const QString &targetName) {
    // A lost link returns LinkLost without a message. A live link with a silent axis shows an
    // error and answers No.
    if (check.unanswered) {
        if (LinkUnusable())
            return DownloadGoAhead::LinkLost;
        ShowMessage(MessageKind::Error, "Error:", UnansweredTargetText(*check.unanswered));
        return DownloadGoAhead::No;
    }
    // Different serial numbers alone go ahead without a question.
    if (!check.needsConfirmation())
        return DownloadGoAhead::Yes;
    return Ask(MessageKind::Warning, Answers::YesNo,
               "Warning:", DownloadQuestion(check, targetName))
               ? DownloadGoAhead::Yes
               : DownloadGoAhead::No;
}
