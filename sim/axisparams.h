#pragma once

#include <map>
#include <string>
#include <string_view>

namespace smcsim {

// One stored parameter of an axis: its key, factory value and accepted range.
struct ParamDef {
    std::string_view key;
    double factory;
    double min;
    double max;
    bool integer;
};

// The parameters an axis keeps in flash ("nsave") and restores at reset.
// Indexed families are stored as "key.index" (for example "calvel.1", "uv.7").
using ParamSet = std::map<std::string, double, std::less<>>;

const ParamDef *findParam(std::string_view key);
ParamSet factoryParams();

// Range check against the definition; integers must be whole numbers.
bool paramAccepts(const ParamDef &def, double value);

} // namespace smcsim
