// A type folder's "traits.txt" as identification reads it, for a type word of
// the user's own that contains "tarvex".
// Input: the file.

#include "fuzzinput.h"
#include "link/controllertype.h"
#include "link/traitsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString word = QStringLiteral("mytarvex");
    // The file goes under the type word's folder, so the direct read and ReadControllerType read
    // the same file.
    const QString folder = WriteScratchFile(word + "/traits.txt", input.rest());
    QString why;
    const auto traits = ReadControllerTraits(folder + '/' + word + "/traits.txt", &why);
    const ControllerType type = ReadControllerType(folder, word);
    Require(type.identified() && type.word == word, "the listed word stays the type's");
    // A usable file must match what the type holds; otherwise the reason given to the caller must
    // match the type's traitsProblem, and the type falls back to TraitsWithoutFile for the word.
    if (traits) {
        Require(type.traitsProblem.isEmpty() && type.traits == *traits,
                "a usable file describes its type");
        Require(traits->axesPerDevice >= 1 && traits->scanStopsAfter >= 0 &&
                    traits->stageDecimals >= 0,
                "counts stay in their range");
        Require(traits->devicesOf(16) >= 1, "answers always come from a device");
    } else {
        Require(!why.isEmpty() && type.traitsProblem == why, "an unusable file says why");
        Require(type.traits == TraitsWithoutFile(word), "an unusable file describes nothing");
    }
    return 0;
}
