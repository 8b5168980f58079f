// sc2-cmds.txt of a controller type and a command line looked up in it.
// Input: the command line up to the first LF, then the file.

#include "fuzzinput.h"
#include "link/commandtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString command = QString::fromUtf8(input.line());
    const QString dir = WriteScratchFile("controller/fuzz/sc2-cmds.txt", input.rest());

    Require(LoadCommandTable(dir, "fuzz"), "a readable table is read");
    const auto entry = FindCommand(CommandTable, command);
    if (entry && entry->usable())
        Require(!entry->key.isEmpty() && !entry->text.isEmpty(),
                "a usable command has its key and text");
    return 0;
}
