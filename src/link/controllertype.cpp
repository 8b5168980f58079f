/*
 * Builds the type record for a word from the controller list. When the word's folder holds a
 * readable traits file, its traits are used. Otherwise a fallback applies, and the reason the file
 * was unusable is kept for the operator's message.
 */
#include "link/controllertype.h"

#include "link/traitsfile.h"

#include <QDir>

// This rounds up, so a partly used device still counts: 5 answering axes at 2 axes per device give
// (5 + 1) / 2 = 3 devices.
int ControllerTraits::devicesOf(int axisCount) const {
    return (axisCount + axesPerDevice - 1) / axesPerDevice;
}

// Users keep type folders of their own that predate traits files; a word with
// "tarvex" in it has always been handled as one of that family.
ControllerTraits TraitsWithoutFile(const QString &word) {
    ControllerTraits traits;
    // Without the family word, the default (unknown) traits are returned unchanged.
    if (!word.contains("tarvex"))
        return traits;
    traits.family = QStringLiteral("tarvex");
    traits.optionsMenus = true;
    traits.userVariables = true;
    traits.cloneDefaults = true;
    traits.cloneVersionLine = true;
    return traits;
}

QString ControllerType::shownWord() const {
    return identified() ? word : QStringLiteral("unknown");
}

QString UndescribedTypeText(const ControllerType &type) {
    return "The controller type \"" + type.word + "\" has no usable description (" +
           type.traitsProblem +
           "): it is handled as a type the program knows nothing of until the file is mended.";
}

ControllerType ReadControllerType(const QString &controllerFolder, const QString &word) {
    ControllerType type;
    type.word = word;
    // No folder is consulted for an empty word: the result is unidentified, with default traits
    // and no traitsProblem.
    if (word.isEmpty())
        return type;
    const QString path = QDir(controllerFolder).filePath(word + '/' + TraitsFileName);
    // On failure traitsProblem has been filled with the reason, and the word-based fallback
    // decides the traits.
    if (const auto traits = ReadControllerTraits(path, &type.traitsProblem))
        type.traits = *traits;
    else
        type.traits = TraitsWithoutFile(word);
    return type;
}
