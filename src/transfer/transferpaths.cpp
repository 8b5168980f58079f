#include "transfer/transferpaths.h"

#include "common/shared.h"

namespace {
constexpr int SerialWidth = 8;
}

QString TarvexFolderOf(const QString &identifyReply) {
    const QString reply = identifyReply.trimmed();
    const QString firstWord = reply.left(reply.indexOf(' ') + 1).toLower();
    if (firstWord == "tarvex ")
        return "tarvex";
    if (firstWord == "tarvex2 ")
        return "tarvex-nt";
    return {};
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
    return serial.rightJustified(SerialWidth, '0');
}
