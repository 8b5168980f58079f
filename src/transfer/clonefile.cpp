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
} // namespace

double CloneCreatorVersion(const QStringList &lines, const QString &controllerType) {
    if (!controllerType.contains("tarvex") || lines.size() <= VersionLine)
        return 0;
    return ReplyNumber(lines[VersionLine].mid(VersionColumn, VersionLength)).value_or(Unreadable);
}

// A line written by hand may lack the padding; the value then runs to its end.
double CloneScaleFactor(const QStringList &lines, const QString &controllerType) {
    if (CloneCreatorVersion(lines, controllerType) < FirstVersionWithScaleFactor)
        return Unreadable;
    QString value;
    bool found = false;
    for (const QString &line : lines.mid(0, HeaderLinesSearched)) {
        if (line.startsWith(ScaleFactorPrefix)) {
            value = line.mid(ScaleFactorPrefix.size()).section(' ', 0, 0);
            found = true;
        }
    }
    return found ? ReplyNumber(value).value_or(Unreadable) : Unreadable;
}

std::optional<QString> CloneHeaderValue(const QStringList &lines, const QString &prefix) {
    std::optional<QString> value;
    for (const QString &line : lines.mid(0, HeaderLinesSearched)) {
        if (!line.startsWith(prefix))
            continue;
        QString text = line.mid(prefix.size());
        if (text.endsWith(" #"))
            text.chop(2);
        value = text.trimmed();
    }
    return value;
}
