#pragma once

#include "link/exchange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Before a download sends anything it says where the file goes: the target's
// controller type and serial number against those the file was made of, and the
// lines in it that would move an axis.

// What a configuration file says it was made of; nothing where it says nothing.
struct FileIdentity {
    std::optional<QString> type; // the identify reply, "Tarvex2 2.14"
    std::optional<QString> serial;
};
// From a clone's header: its type and serial-number lines.
FileIdentity CloneFileIdentity(const QStringList &lines);
// From a settings export: its "Controller: " and "Serialnumber: " lines.
FileIdentity SettingsFileIdentity(const QStringList &lines);

// What an axis says it is, asked just before the download.
struct AxisIdentity {
    int axis = 0;
    AnswerKind identified = AnswerKind::NoAnswer; // how the identify question went
    QString type;
    // Nothing when the type offers no serial number or the axis did not report it.
    std::optional<QString> serial;
    bool serialOffered = false;
};
// Asks "nidentify" and, withSerial and where the type has it, "getserialno".
AxisIdentity AskAxisIdentity(int axis, bool withSerial);

struct IdentityDifference {
    int axis;
    bool serialOnly; // the same type, another serial number (or none known)
    QString text;    // "the clone was made of serial number 52001, the axis has 52002"
};
// fileNoun names the file in the texts: "the clone", "the settings file". Types
// are told apart by their first word, so a firmware version may differ.
QList<IdentityDifference> CompareIdentity(const FileIdentity &file, const AxisIdentity &axis,
                                          const QString &fileNoun);

// Moves, calibration and reference runs, jogs and random moves: the commands a
// configuration file never needs and an operator must see before they go out.
bool IsMotionCommandLine(const QString &line);
QStringList MotionCommandLines(const QStringList &commandLines);

// Everything the operator is told before a download: where it goes and what
// in it is out of the ordinary.
struct DownloadCheck {
    QList<AxisIdentity> targets;
    FileIdentity file;
    QList<IdentityDifference> differences;
    QStringList motionLines;
    // The first target that did not answer its identify question: nothing may go out.
    std::optional<AxisIdentity> unanswered;

    // Another type, a file that names none, or a line that moves: a serial
    // number alone is no question (a clone replacing a controller is the normal use).
    bool needsConfirmation() const;
};

// Asks every target axis who it is and compares it with the file; the serial
// number only when compareSerial (one axis, not all controllers at once).
DownloadCheck CheckDownload(const FileIdentity &file, const QList<int> &axes,
                            const QStringList &commandLines, const QString &fileNoun,
                            bool compareSerial);

// "Tarvex2 2.14, serial 52002"; what is not known is said so.
QString IdentityText(const std::optional<QString> &type, const std::optional<QString> &serial);
// "The file: Tarvex2 2.14, serial 52001".
QString FileIdentityText(const FileIdentity &file);
// "Download to axis 2: Tarvex2 2.14, serial 52002" and, each on a line of its
// own, what the file was made of and how the two differ.
QString DownloadTargetText(const DownloadCheck &check, const QString &targetName);
// "Axis 2 did not answer its identify question (no answer); nothing was sent."
QString UnansweredTargetText(const AxisIdentity &axis);
// The question asked before a download that needs confirmation.
QString DownloadQuestion(const DownloadCheck &check, const QString &targetName);

enum class DownloadGoAhead { Yes, No, LinkLost };
// The window's way with a check: a target that did not answer is an error, a
// mismatch or a motion line a question; nothing to say goes ahead at once.
DownloadGoAhead ConfirmDownload(const DownloadCheck &check, const QString &targetName);
