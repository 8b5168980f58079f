/*
 * Builds SimCommand entries that read and write an axis's stored parameters, each a lambda that
 * captures its key or key family by value. Getters format values through formatParam, which rounds
 * when the parameter's ParamDef marks it integer. Setters go through storeParam, which rejects
 * unknown keys and values the definition does not accept with kOutOfRange. Indexed commands
 * compose their key from a family and a whole index from 0 to 99.
 */
#include "parametercommands.h"

#include "axisstate.h"
#include "textwords.h"

#include <cmath>

namespace smcsim {

std::string formatParam(const std::string &key, double value) {
    const ParamDef *def = findParam(key);
    if (def && def->integer)
        return formatInt(static_cast<long long>(std::llround(value)));
    return formatReal(value);
}

int storeParam(AxisState &axis, const std::string &key, double value) {
    const ParamDef *def = findParam(key);
    if (!def)
        return kOutOfRange;
    if (!paramAccepts(*def, value))
        return kOutOfRange;
    // The value is written only after both checks pass; a rejected value leaves the old one in
    // place.
    axis.params[key] = value;
    return kNoError;
}

SimCommand paramGetter(std::string name, std::string key, TypeMask types) {
    return {
        std::move(name), 1, 0, "0-0", true, types, 0, 0, [key](CommandCall &c) -> CommandOutcome {
            return {formatParam(key, c.axis.param(key)), 0};
        }};
}

SimCommand paramSetter(std::string name, std::string key, TypeMask types) {
    return {
        std::move(name), 0, 0, "0-0", true, types, 1, 1, [key](CommandCall &c) -> CommandOutcome {
            return {std::nullopt, storeParam(c.axis, key, c.params[0])};
        }};
}

SimCommand pairGetter(std::string name, std::string firstKey, std::string secondKey,
                      TypeMask types) {
    return {std::move(name),
            1,
            0,
            "0-0",
            true,
            types,
            0,
            0,
            [firstKey, secondKey](CommandCall &c) -> CommandOutcome {
                return {formatParam(firstKey, c.axis.param(firstKey)) + ' ' +
                            formatParam(secondKey, c.axis.param(secondKey)),
                        0};
            }};
}

namespace {
// Returns an empty key for a fractional, negative or above-99 index: family "x" with 7.0 gives
// "x.7", with 7.5 gives "".
std::string indexedKey(const std::string &family, double index) {
    if (index != std::floor(index) || index < 0 || index > 99)
        return {};
    return family + '.' + std::to_string(static_cast<int>(index));
}
} // namespace

SimCommand indexedGetter(std::string name, std::string family, std::string range, TypeMask types) {
    return {std::move(name),
            1,
            0,
            std::move(range),
            true,
            types,
            1,
            1,
            [family](CommandCall &c) -> CommandOutcome {
                const std::string key = indexedKey(family, c.params[0]);
                // The getter also requires a definition, so an unknown index reports an error
                // instead of reading some default.
                if (key.empty() || !findParam(key))
                    return {std::nullopt, kOutOfRange};
                return {formatParam(key, c.axis.param(key)), 0};
            }};
}

SimCommand indexedSetter(std::string name, std::string family, std::string range, TypeMask types) {
    return {std::move(name),
            0,
            0,
            std::move(range),
            true,
            types,
            2,
            2,
            [family](CommandCall &c) -> CommandOutcome {
                // Parameters arrive in stack order, "value index", so params[1] is the index and
                // params[0] the value; the setter relies on storeParam for the unknown-key check.
                const std::string key = indexedKey(family, c.params[1]);
                if (key.empty())
                    return {std::nullopt, kOutOfRange};
                return {std::nullopt, storeParam(c.axis, key, c.params[0])};
            }};
}

} // namespace smcsim
