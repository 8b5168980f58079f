// A tableau file (".ubt") opened, saved under another name and opened again.
// The whole input is the file.

#include "fuzzinput.h"
#include "tableau/ubtfile.h"

#include <algorithm>

namespace {
// A message quotes at most a short piece of the file, so the box stays usable.
constexpr qsizetype LongestMessage = 200;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString dir = WriteScratchFile("fuzz.ubt", input.rest());
    const auto first = ReadTableauFile(dir + "/fuzz.ubt");
    Require(first.has_value(), "a readable file is read");
    Require(first->count >= 0 && first->count <= TableauButtonCount, "the count is 0..9");
    Require(first->complete() || !first->errors.isEmpty(), "a reading that stops says why");
    Require(first->errors.size() <= first->count + 1, "at most one error per button");
    Require(std::all_of(first->errors.begin(), first->errors.end(),
                        [](const QString &error) { return error.size() <= LongestMessage; }),
            "messages stay short");
    for (int number = first->count + 1; number <= TableauButtonCount; ++number)
        Require(first->buttons[number] == ButtonDef{}, "an unread button stays undefined");

    const TableauSaving saving = SaveTableauFile(dir + "/saved", first->buttons);
    Require(saving.ok, "a tableau can be saved");
    const auto second = ReadTableauFile(saving.path);
    Require(second.has_value() && second->complete() && second->errors.isEmpty(),
            "a saved tableau reads back whole and without complaint");
    Require(second->buttons == first->buttons, "every button survives a save");
    return 0;
}
