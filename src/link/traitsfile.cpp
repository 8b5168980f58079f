/*
 * Reads a controller traits file into ControllerTraits. The first line is skipped; every other
 * non-blank line must be "name;value", and every name in the table must appear exactly once. The
 * table pairs each name with a setter that checks the text and stores it, or returns what the text
 * must be; parsing stops at the first bad line and reports it through why.
 */
#include "link/traitsfile.h"

#include "common/boolparse.h"
#include "common/textfile.h"

#include <QSet>
#include <functional>
#include <vector>

namespace {
// Takes a trait's text into the record; nothing, or what the text must be.
using Setter = std::function<std::optional<QString>(ControllerTraits &, const QString &)>;

struct TraitField {
    QString name;
    Setter set;
};

// Builds a setter for a bool member through a member pointer, accepting whatever ParseBool
// accepts.
Setter flag(bool ControllerTraits::*field) {
    return [field](ControllerTraits &traits, const QString &text) -> std::optional<QString> {
        const std::optional<bool> value = ParseBool(text);
        if (!value)
            return QStringLiteral("TRUE or FALSE");
        traits.*field = *value;
        return std::nullopt;
    };
}

// Example: number(&T::stageDecimals, 0, 10) takes " 3 " but refuses "11" or "x" with "a whole
// number from 0 to 10".
Setter number(int ControllerTraits::*field, int lowest, int highest) {
    return [=](ControllerTraits &traits, const QString &text) -> std::optional<QString> {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok || value < lowest || value > highest)
            return QString("a whole number from %1 to %2").arg(lowest).arg(highest);
        traits.*field = value;
        return std::nullopt;
    };
}

std::optional<QString> setDialect(ControllerTraits &traits, const QString &text) {
    const QString word = text.trimmed().toLower();
    if (word == "standard")
        traits.dialect = CommandDialect::Standard;
    else if (word == "orvan")
        traits.dialect = CommandDialect::Orvan;
    else
        return QStringLiteral("standard or orvan");
    return std::nullopt;
}

// Any text is taken, trimmed and lowercased, so this setter never refuses.
std::optional<QString> setFamily(ControllerTraits &traits, const QString &text) {
    traits.family = text.trimmed().toLower();
    return std::nullopt;
}

// In the order the shipped files list them.
const std::vector<TraitField> &traitFields() {
    using T = ControllerTraits;
    // Built once on first use; its order is also the order of the missing-names message.
    static const std::vector<TraitField> fields = {
        {"family", setFamily},
        {"dialect", setDialect},
        {"speed-bit", flag(&T::speedBit)},
        {"serial-number-at-connect", flag(&T::serialNumberAtConnect)},
        {"closed-loop-query", flag(&T::closedLoopQuery)},
        {"stage-decimals", number(&T::stageDecimals, 0, 10)},
        {"user-variables", flag(&T::userVariables)},
        {"options-menus", flag(&T::optionsMenus)},
        {"power-up", flag(&T::powerUp)},
        {"read-out", flag(&T::readOut)},
        {"scale-factors", flag(&T::scaleFactors)},
        {"multi-axis-calculator", flag(&T::multiAxisCalculator)},
        {"window-on-every-axis", flag(&T::windowOnEveryAxis)},
        {"clone-creation", flag(&T::cloneCreation)},
        {"clone-download", flag(&T::cloneDownload)},
        {"clone-defaults", flag(&T::cloneDefaults)},
        {"clone-version-line", flag(&T::cloneVersionLine)},
        {"settings-download-on-trial", flag(&T::settingsDownloadOnTrial)},
        {"axes-per-device", number(&T::axesPerDevice, 1, 16)},
        {"scan-stops-after", number(&T::scanStopsAfter, 0, 16)},
        {"differing-answers-mixed", flag(&T::differingAnswersMixed)},
    };
    return fields;
}

const TraitField *fieldNamed(const QString &name) {
    for (const TraitField &field : traitFields()) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// Returns nullopt so that callers can return refuse(...) directly as an empty result; why may be
// null.
std::nullopt_t refuse(QString *why, const QString &text) {
    if (why)
        *why = text;
    return std::nullopt;
}
} // namespace

std::optional<ControllerTraits> ParseControllerTraits(const QStringList &lines, QString *why) {
    if (lines.isEmpty())
        return refuse(why, QStringLiteral("empty file"));
    ControllerTraits traits;
    QSet<QString> given;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QString("line %1: ").arg(i + 1);
        if (!line.contains(';'))
            return refuse(why, where + "\"" + line + "\" is not \"name;value\"");
        // The name is what comes before the first ';'; the value keeps everything after it, later
        // ';' and blanks included, for the setter to judge.
        const QString name = line.section(';', 0, 0).trimmed().toLower();
        const QString value = line.section(';', 1);
        const TraitField *field = fieldNamed(name);
        if (!field)
            return refuse(why, where + "no trait is called \"" + name + "\"");
        // A repeated name is refused before its setter could overwrite the first value.
        if (given.contains(name))
            return refuse(why, where + name + " is given twice");
        if (const auto expected = field->set(traits, value))
            return refuse(why, where + name + " must be " + *expected + ", not \"" + value + "\"");
        given << name;
    }
    QStringList missing;
    // Every missing name is reported at once, in table order, e.g. "missing power-up, read-out".
    for (const TraitField &field : traitFields()) {
        if (!given.contains(field.name))
            missing << field.name;
    }
    if (!missing.isEmpty())
        return refuse(why, "missing " + missing.join(", "));
    return traits;
}

std::optional<ControllerTraits> ReadControllerTraits(const QString &path, QString *why) {
    QString reason;
    const std::optional<QStringList> lines = ReadTextLines(path, &reason);
    std::optional<ControllerTraits> traits =
        lines ? ParseControllerTraits(*lines, &reason) : std::nullopt;
    if (!traits && why)
        *why = path + ": " + reason;
    return traits;
}
