#include "link/controllerlist.h"

#include "common/textfile.h"
#include "link/linkstate_private.h"

#include <QDir>
#include <optional>

namespace {
constexpr int DefaultPollInterval = 125;
// Identify replies carry a version after the type word; the lookup ignores up to
// this many characters of it, as the controller list's keys are bare words.
constexpr int VersionCharacters = 25;

// The type field sits between the first and the second ";"; a line without a
// second ";" has none, and neither has it a cycle time.
QString typeField(const QString &line) {
    return line.count(';') >= 2 ? line.section(';', 1, 1) : QString();
}

// The type a line offers the operator: its second field, also when a two-field
// line ("key;type") ends there.
QString offeredType(const QString &line) {
    return line.contains(';') ? line.section(';', 1, 1) : QString();
}

// A line without ";" (a blank line or a comment) has no key; an empty key
// would otherwise match every reply under FailPort and an empty one without.
QString keyField(const QString &line) {
    return line.contains(';') ? line.section(';', 0, 0) : QString();
}

// The first line of the controller list whose key the identify reply matches.
std::optional<QString> matchingLine(const QString &reply) {
    QString s = reply.toLower();
    if (const qsizetype space = s.indexOf(' '); space >= 0)
        s.remove(space, VersionCharacters);

    for (const QString &line : std::as_const(Link.ControllerList)) {
        const QString key = keyField(line);
        const bool matches = Link.FailPort ? (s + ' ').contains(key + ' ') : key == s;
        if (!key.isEmpty() && matches)
            return line;
    }
    return std::nullopt;
}
} // namespace

bool LoadControllerList(const QString &baseDir, QString *why) {
    TLinkState &link = WritableLink();
    link.LastAxis = 16;
    link.ControllerList.clear();
    link.ControllerFolder = QDir(baseDir).absoluteFilePath("controller");
    const QString path = QDir(link.ControllerFolder).filePath("controller.txt");
    QString reason;
    const auto lines = ReadTextLines(path, &reason);
    if (!lines) {
        if (why)
            *why = path + ": " + reason;
        return false;
    }
    link.ControllerList = lines->mid(1);
    return true;
}

void ForgetControllerList() {
    WritableLink().ControllerList.clear();
}

bool LookupController(const QString &reply) {
    TLinkState &link = WritableLink();
    link.PollInterval = DefaultPollInterval;
    const std::optional<QString> line = matchingLine(reply);
    if (!line) {
        link.Controller = ControllerType{};
        return false;
    }
    const QString type = typeField(*line);
    if (!type.isEmpty())
        link.Controller = ReadControllerType(Link.ControllerFolder, type);
    link.ControllerDir = type;
    bool ok = false;
    const int cycle = line->section(';', 2).toInt(&ok);
    if (ok && cycle > 10)
        link.PollInterval = cycle;
    return true;
}

ControllerType ControllerTypeOf(const QString &reply) {
    const std::optional<QString> line = matchingLine(reply);
    return ReadControllerType(Link.ControllerFolder, line ? typeField(*line) : QString());
}

QStringList ControllerTypeNames(const QStringList &controllerList) {
    QStringList names;
    for (const QString &line : controllerList) {
        const QString name = offeredType(line);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

void ChooseControllerType(const QString &name) {
    for (const QString &line : std::as_const(Link.ControllerList)) {
        if (name.isEmpty() || offeredType(line) != name)
            continue;
        TLinkState &link = WritableLink();
        link.Controller = ReadControllerType(Link.ControllerFolder, name);
        bool ok = false;
        const int cycle = line.section(';', 2).toInt(&ok);
        // Any cycle time the operator's list gives is taken, but a timer cannot
        // run at zero or below.
        link.PollInterval = ok && cycle > 0 ? cycle : DefaultPollInterval;
        link.ControllerDir = name;
        return;
    }
}
