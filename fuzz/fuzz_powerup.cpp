// "powerup.txt" as the power-up dialog reads its boxes, and a "getnpowerup"
// reply ticked into them and read back as the value to set.
// Input: the reply up to LF, then the file.

#include "common/texttrim.h"
#include "fuzzinput.h"
#include "params/powerupoptions.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString reply = QString::fromUtf8(input.line());
    const QByteArray bytes = input.rest();
    const auto boxes = ReadPowerUpFile(WriteScratchFile("powerup.txt", bytes) + "/powerup.txt");
    Require(boxes.has_value(), "a readable file is read");
    // The title line is no box.
    Require(boxes->size() <= qMax<qsizetype>(0, TextLineCount(bytes) - 1),
            "one box per line below the title");
    Require(std::all_of(boxes->begin(), boxes->end(),
                        [](const PowerUpBox &box) {
                            return !box.caption.isEmpty() &&
                                   TrimControl(box.caption) == box.caption &&
                                   (box.enabled || box.caption == "-");
                        }),
            "captions are trimmed text; only a spare bit is disabled");

    const auto ticks = PowerUpTicks(reply);
    bool ok = false;
    const int value = reply.toInt(&ok);
    Require(ticks.has_value() == ok, "only a whole number ticks anything");
    if (ticks) {
        Require(ticks->size() == PowerUpBits, "one tick per bit");
        Require(PowerUpValue(*ticks) == (value & 0xff), "the ticks give the reply's low byte");
    }
    return 0;
}
