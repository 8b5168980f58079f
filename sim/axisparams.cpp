/*
 * Holds the fixed parameter table of an axis and three lookups on it. findParam scans the table in
 * order for an exact key, factoryParams copies each key with its factory value into a fresh map,
 * and paramAccepts checks a value against one entry's inclusive range and, for integer entries,
 * that it is whole.
 */
#include "axisparams.h"

#include <cmath>
#include <iterator>

namespace smcsim {

namespace {

// Velocities in mm/s, accelerations in mm/s², distances in mm, times in ms.
constexpr ParamDef kParams[] = {
    {"vel", 10.0, 1e-6, 1000.0, false},
    {"acc", 100.0, 1e-3, 10000.0, false},
    {"stopdecel", 200.0, 1e-3, 10000.0, false},
    {"calvel.1", 2.0, 1e-6, 1000.0, false},
    {"calvel.2", 0.5, 1e-6, 1000.0, false},
    {"rmvel.1", 2.0, 1e-6, 1000.0, false},
    {"rmvel.2", 0.5, 1e-6, 1000.0, false},
    {"pitch", 1.0, 1e-4, 1000.0, false},
    {"sw.0", 0, 0, 2, true},
    {"sw.1", 0, 0, 2, true},
    {"calswdist", 0.5, 0.0, 100.0, false},
    {"motiondir", 0, 0, 1, true},
    {"inilimit.1", -1000.0, -1e6, 1e6, false},
    {"inilimit.2", 1000.0, -1e6, 1e6, false},
    {"axistype", 1, 1, 15, true},
    {"cloop", 0, 0, 1, true},
    {"selpos", 0, 0, 1, true},
    {"clperiod", 0.02, 1e-6, 100.0, false},
    {"sp.1", 12.0, -1e6, 1e6, false},
    {"sp.2", 0.5, -1e6, 1e6, false},
    {"sp.3", 0.0, -1e6, 1e6, false},
    {"sp.4", 0.0, -1e6, 1e6, false},
    {"sp.5", 0.0, -1e6, 1e6, false},
    {"sp.6", 0.0, -1e6, 1e6, false},
    {"sp.7", 90.0, -1e6, 1e6, false},
    {"sp.8", 0.0, -1e6, 1e6, false},
    {"sp.9", 0.0, -1e6, 1e6, false},
    {"clwindow", 0.001, 0.0, 100.0, false},
    {"clwintime", 10, 0, 65535, true},
    {"clfactor", 1.0, 1e-6, 1e6, false},
    {"powerup", 0, 0, 255, true},
    {"uv.0", 0, -1e12, 1e12, false},
    {"uv.1", 0, -1e12, 1e12, false},
    {"uv.2", 0, -1e12, 1e12, false},
    {"uv.3", 0, -1e12, 1e12, false},
    {"uv.4", 0, -1e12, 1e12, false},
    {"uv.5", 0, -1e12, 1e12, false},
    {"uv.6", 0, -1e12, 1e12, false},
    {"uv.7", 0, -1e12, 1e12, false},
    {"uv.8", 0, -1e12, 1e12, false},
    {"uv.9", 0, -1e12, 1e12, false},
};

} // namespace

const ParamDef *findParam(std::string_view key) {
    for (const ParamDef &def : kParams) {
        // Keys must match exactly: "calvel.1" is found, but "calvel" or "CALVEL.1" give nullptr.
        if (def.key == key)
            return &def;
    }
    return nullptr;
}

ParamSet factoryParams() {
    ParamSet set;
    // The map orders keys alphabetically, not in table order.
    for (const ParamDef &def : kParams)
        set.emplace(std::string(def.key), def.factory);
    return set;
}

bool paramAccepts(const ParamDef &def, double value) {
    // Both bounds are inclusive. For "sw.0" (0..2, integer), 2 passes, 2.5 fails the range and 1.5
    // fails the wholeness check.
    if (value < def.min || value > def.max)
        return false;
    return !def.integer || std::floor(value) == value;
}

} // namespace smcsim
