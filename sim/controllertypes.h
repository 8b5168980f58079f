#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace smcsim {

// The controller families the simulator can play. Values are bits so that a
// command can name the set of families that know it.
enum class ControllerType : unsigned {
    Tarvex = 1,
    TarvexNt = 2,
    Orvan = 4,
    Dravik = 8,
    Kalvion = 16,
};

using TypeMask = unsigned;
constexpr TypeMask bit(ControllerType t) {
    return static_cast<TypeMask>(t);
}

constexpr TypeMask kTarvexFamily = bit(ControllerType::Tarvex) | bit(ControllerType::TarvexNt);
constexpr TypeMask kAllTypes = kTarvexFamily | bit(ControllerType::Orvan) |
                               bit(ControllerType::Dravik) | bit(ControllerType::Kalvion);
constexpr TypeMask kOrvan = bit(ControllerType::Orvan);
constexpr TypeMask kAllButOrvan = kAllTypes & ~kOrvan;

inline constexpr ControllerType kAllTypeList[] = {ControllerType::Tarvex, ControllerType::TarvexNt,
                                                  ControllerType::Orvan, ControllerType::Dravik,
                                                  ControllerType::Kalvion};

// The type word, which is also the name of the type's data directory.
std::string_view typeWord(ControllerType t);
std::optional<ControllerType> typeFromWord(std::string_view word);

// Axis numbers one device of this type answers to: an orvan is a two-axis
// controller, every other type drives one axis.
int axesPerDevice(ControllerType t);
// The highest axis number on a line that holds a controller of this type: a
// dravik is the only controller on its line, an orvan device the whole of it;
// 0 where up to sixteen controllers share the line.
int lastAxisOnLine(ControllerType t);

// Factory identity of a controller of this type on a given axis number.
std::string defaultIdentify(ControllerType t);
std::string defaultSerial(ControllerType t, int axis);

} // namespace smcsim
