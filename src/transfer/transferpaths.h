#pragma once

#include <QString>

// Where the transfer functions find their templates and keep their files, and
// the names they propose, all below BaseDir.

// The data folder of an axis of the link's family by its identify reply: the
// type the controller list gives the reply, when that type is of the family;
// empty for any other reply, which has no folder of its own.
QString FamilyFolderOf(const QString &identifyReply);

// The file-dialog filter of clone files.
inline const QString CloneFilter = QStringLiteral("Clone-Files (*.ccf)");

QString CloneTemplatePath(const QString &folder);
QString ExportTemplatePath(const QString &folder);
QString CloneFolder(const QString &folder);
QString ExportFolder(const QString &folder);

// Serial numbers in file names have at least eight characters, "0" in front.
QString PaddedSerial(const QString &serial);

// The name of an axis's clone file, as the creation window proposes it and
// tarvexctl's backup writes it: the serial number (only letters, digits, ".",
// "-" and "_" kept; "noserial" when there is none), padded, then "_Axis" and
// the axis number: "00052001_Axis1.ccf".
QString CloneFileName(const QString &serial, int axis);
