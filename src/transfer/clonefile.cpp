#include "transfer/clonefile.h"

#include "transfer/cloneheader.h"
#include "units/numbertext.h"

namespace {
constexpr int VersionLine = 2;
constexpr int VersionColumn = 10;
constexpr int VersionLength = 4;
constexpr double FirstVersionWithScaleFactor = 0.27;
constexpr int HeaderLinesSearched = 10;
constexpr double Unreadable = -1;

// What follows prefix on the last header line that begins with it, as written.
std::optional<QString> lastHeaderText(const QStringList &lines, const QString &prefix) {
    std::optional<QString> text;
    for (const QString &line : lines.mid(0, HeaderLinesSearched)) {
        if (line.startsWith(prefix))
            text = line.mid(prefix.size());
    }
    return text;
}
} // namespace

double CloneCreatorVersion(const QStringList &lines, const ControllerTraits &type) {
    if (!type.cloneVersionLine || lines.size() <= VersionLine)
        return 0;
    return ReplyNumber(lines[VersionLine].mid(VersionColumn, VersionLength)).value_or(Unreadable);
}

// A line written by hand may lack the padding; the value then runs to its end.
double CloneScaleFactor(const QStringList &lines, const ControllerTraits &type) {
    if (CloneCreatorVersion(lines, type) < FirstVersionWithScaleFactor)
        return Unreadable;
    const std::optional<QString> text = lastHeaderText(lines, ScaleFactorPrefix);
    if (!text)
        return Unreadable;
    return ReplyNumber(text->section(' ', 0, 0)).value_or(Unreadable);
}

std::optional<QString> CloneHeaderValue(const QStringList &lines, const QString &prefix) {
    std::optional<QString> text = lastHeaderText(lines, prefix);
    if (!text)
        return std::nullopt;
    if (text->endsWith(" #"))
        text->chop(2);
    return text->trimmed();
}
