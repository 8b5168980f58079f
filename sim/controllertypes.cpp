/*
 * Maps each controller family to its type word, its axes per device, the last axis on its line,
 * and factory identify and serial strings. typeFromWord searches kAllTypeList through typeWord, so
 * the two directions always agree; every switch falls back to a fixed value for numbers outside
 * the enumerators.
 */
#include "controllertypes.h"

namespace smcsim {

std::string_view typeWord(ControllerType t) {
    switch (t) {
    case ControllerType::Tarvex:
        return "tarvex";
    case ControllerType::TarvexNt:
        return "tarvex-nt";
    case ControllerType::Orvan:
        return "orvan";
    case ControllerType::Dravik:
        return "dravik";
    case ControllerType::Kalvion:
        return "kalvion";
    }
    // Reached only for a value that matches no enumerator; it is treated as the plain tarvex.
    return "tarvex";
}

std::optional<ControllerType> typeFromWord(std::string_view word) {
    for (ControllerType t : kAllTypeList) {
        if (typeWord(t) == word)
            return t;
    }
    // The comparison is exact, so a differently cased or unknown word gives nullopt.
    return std::nullopt;
}

int axesPerDevice(ControllerType t) {
    return t == ControllerType::Orvan ? 2 : 1;
}

int lastAxisOnLine(ControllerType t) {
    switch (t) {
    case ControllerType::Orvan:
        // Yields 2, because both of an orvan's axis numbers fill the line.
        return axesPerDevice(t);
    case ControllerType::Dravik:
        return 1;
    case ControllerType::Tarvex:
    case ControllerType::TarvexNt:
    case ControllerType::Kalvion:
        break;
    }
    // Reached by the tarvex, tarvex-nt and kalvion types, which share their line.
    return 0;
}

// The second tarvex generation identifies as "Tarvex2"; the program tells the
// two tarvex template folders apart by that first word.
std::string defaultIdentify(ControllerType t) {
    switch (t) {
    case ControllerType::Tarvex:
        return "Tarvex 1.62";
    case ControllerType::TarvexNt:
        return "Tarvex2 2.14";
    case ControllerType::Orvan:
        return "Orvan 3.05";
    case ControllerType::Dravik:
        return "Dravik 1.10";
    case ControllerType::Kalvion:
        return "Kalvion 4.2";
    }
    return "Tarvex 1.62";
}

// The serial is base plus axis, so a tarvex-nt on axis 3 gives "52003"; orvan returns early and
// ignores axis.
std::string defaultSerial(ControllerType t, int axis) {
    int base = 31000;
    switch (t) {
    case ControllerType::Tarvex:
        base = 31000;
        break;
    case ControllerType::TarvexNt:
        base = 52000;
        break;
    case ControllerType::Orvan:
        return "7300"; // one device serves both of its axis numbers
    case ControllerType::Dravik:
        base = 1800;
        break;
    case ControllerType::Kalvion:
        base = 66000;
        break;
    }
    return std::to_string(base + axis);
}

} // namespace smcsim
