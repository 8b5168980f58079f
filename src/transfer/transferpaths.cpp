/*
 * Builds the paths below BasePath where templates and transfer files live, and the serial-based
 * names under which files are proposed. A folder name comes from FamilyFolderOf, which accepts an
 * identify reply only when the controller list places it in the link's own family.
 */
#include "transfer/transferpaths.h"

#include "common/shared.h"
#include "link/controllerlist.h"
#include "link/linkstate.h"

namespace {
constexpr int SerialWidth = 8;
}

QString FamilyFolderOf(const QString &identifyReply) {
    const QString family = Link.Controller.traits.family;
    const ControllerType type = ControllerTypeOf(identifyReply.trimmed());
    // Empty when the reply is not identified, when the link's family is empty, or when the
    // families differ; otherwise the type's word names the folder.
    return type.identified() && !family.isEmpty() && type.traits.family == family ? type.word
                                                                                  : QString();
}

QString CloneTemplatePath(const QString &folder) {
    return BasePath("controller/" + folder + "/makeclone.txt");
}

QString ExportTemplatePath(const QString &folder) {
    return BasePath("controller/" + folder + "/export.txt");
}

QString CloneFolder(const QString &folder) {
    return BasePath("clonecfg/" + folder);
}

QString ExportFolder(const QString &folder) {
    return BasePath("export/" + folder);
}

QString PaddedSerial(const QString &serial) {
    // rightJustified pads but never truncates: "52001" becomes "00052001", while a ten-character
    // serial stays whole.
    return serial.rightJustified(SerialWidth, '0');
}

QString CloneFileName(const QString &serial, int axis) {
    QString kept;
    for (const QChar c : serial.trimmed()) {
        const bool plain =
            c.unicode() < 128 && (c.isLetterOrNumber() || c == '.' || c == '-' || c == '_');
        // Every other character becomes "_", so serial "A/B 7" on axis 1 gives
        // "000A_B_7_Axis1.ccf".
        kept += plain ? c : QChar('_');
    }
    // "noserial" already has eight characters, so it gets no padding.
    if (kept.isEmpty())
        kept = "noserial";
    return PaddedSerial(kept) + "_Axis" + QString::number(axis) + ".ccf";
}
