/*
 * Reads a controller's clone template and splits it into its title part and its body.
 * ReadAxisCloneTemplate chooses the folder and reads the file. It hands the lines to
 * ParseCloneTemplate, which normalises each non-empty line, keeps the last version text and
 * collects the body.
 */
#include "transfer/clonetemplate.h"

#include "common/textfile.h"
#include "link/linkstate.h"
#include "transfer/transferpaths.h"

namespace {
const QString VersionMark = QStringLiteral("Clone-Config-Version:");
const QString BodyMark = QStringLiteral("#####");
// The version text is cut from its mark with this many characters more than the
// mark's position counted from 1, as the templates have always been read.
constexpr int VersionTextExtra = 28;
} // namespace

QString NormaliseTemplateLine(const QString &line) {
    if (!line.startsWith("# "))
        return line;
    // "#   text  " becomes "#text": trailing blanks go as well.
    return '#' + line.mid(1).trimmed();
}

CloneTemplate ParseCloneTemplate(const QStringList &lines) {
    CloneTemplate result;
    int counted = 0;
    bool inBody = false;
    for (const QString &raw : lines) {
        if (raw.trimmed().isEmpty())
            continue;
        ++counted;
        const QString line = NormaliseTemplateLine(raw);
        const qsizetype at = line.indexOf(VersionMark);
        if (at >= 0)
            result.versionText = line.mid(at, at + 1 + VersionTextExtra).trimmed();
        // The "#####" row that opens the body is not part of it. Later "#####" rows are body
        // lines, and a version line in the body still sets versionText.
        if (inBody)
            result.body << line;
        else if (counted > 1 && line.contains(BodyMark))
            inBody = true;
    }
    return result;
}

AxisCloneTemplate ReadAxisCloneTemplate(const QString &identifyReply) {
    AxisCloneTemplate read;
    QString folder = Link.ControllerDir;
    if (Link.Controller.traits.clonesPerAxisType()) {
        folder = FamilyFolderOf(identifyReply);
        // No folder is known for this reply, so path stays empty and nothing is read.
        if (folder.isEmpty()) {
            read.missing = AxisCloneTemplate::Missing::NoFolder;
            return read;
        }
    }
    read.path = CloneTemplatePath(folder);
    const std::optional<QStringList> lines = ReadTextLines(read.path, &read.readError);
    if (!lines) {
        read.missing = AxisCloneTemplate::Missing::Unreadable;
        return read;
    }
    read.lines = *lines;
    read.parsed = ParseCloneTemplate(read.lines);
    return read;
}
