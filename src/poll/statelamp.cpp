/*
 * Turns a lamp's kind and colour into the words a screen reader gives for it. meaningOf holds a
 * caption for each kind and a phrase for each colour that kind can show. LampWords picks the
 * phrase for the given colour and falls back to the caption when the kind has none for it.
 */
#include "poll/statelamp.h"

namespace {
struct LampMeaning {
    const char *caption;
    const char *lime;
    const char *red;
    const char *yellow;
};

// The words follow the colour rule of the panel: lime free, at rest or inside;
// red active, moving, error or outside; yellow the safety device.
LampMeaning meaningOf(LampKind kind) {
    switch (kind) {
    case LampKind::CalibrationSwitch:
        return {"E1", "E1 free", "E1 active", nullptr};
    case LampKind::RangeSwitch:
        return {"E2", "E2 free", "E2 active", nullptr};
    case LampKind::ClosedLoopWindow:
        return {"CW", "CW inside", "CW outside", nullptr};
    case LampKind::Motion:
        return {"MOVING", "at rest", "MOVING", nullptr};
    case LampKind::SafetyDevice:
        return {"SD", nullptr, "SD alarm", "SD active"};
    case LampKind::AxisOn:
        return {"AF", "AF axis on", "AF axis off", nullptr};
    }
    // Reached only by a value outside the listed kinds, which then gets an empty caption and no
    // phrases.
    return {"", nullptr, nullptr, nullptr};
}
} // namespace

QString LampWords(LampKind kind, Qt::GlobalColor colour) {
    const LampMeaning meaning = meaningOf(kind);
    const char *words = colour == Lamp::Lime     ? meaning.lime
                        : colour == Lamp::Red    ? meaning.red
                        : colour == Lamp::Yellow ? meaning.yellow
                                                 : nullptr;
    if (words)
        return QString::fromLatin1(words);
    // Grey means no valid reply for every kind, e.g. "CW no valid reply". Any other unmatched
    // colour, such as lime on the safety device, gives only the caption, "SD".
    if (colour == Lamp::Grey)
        return QString::fromLatin1(meaning.caption) + " no valid reply";
    return QString::fromLatin1(meaning.caption);
}
