// A settings file, as an export wrote it or an operator edited it, read by the
// settings download for the lines it sends.
// Input: the axis text up to LF, then the file.

#include "fuzzinput.h"
#include "transfer/settingsdownload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString axisText = QString::fromUtf8(input.line());
    for (const QString &line : ScratchFileLines("settings.txt", input.rest())) {
        const auto command = SettingsCommandLine(line, axisText);
        if (!command)
            continue;
        Require(!line.contains('#'), "a line marked with # is never sent");
        const QChar first = command->isEmpty() ? QChar() : command->at(0);
        Require(first.isDigit() || QStringLiteral("+-.\"").contains(first),
                "a sent line starts with a number or a quote");
    }
    return 0;
}
