// A settings file, as an export wrote it or an operator edited it, read by the
// settings download for the lines it sends.
// Input: the axis text up to LF, then the file.

#include "common/textfile.h"
#include "fuzzinput.h"
#include "transfer/settingsdownload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString axisText = QString::fromUtf8(input.line());
    const auto lines =
        ReadTextLines(WriteScratchFile("settings.txt", input.rest()) + "/settings.txt");
    Require(lines.has_value(), "a readable file is read");
    for (const QString &line : *lines) {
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
