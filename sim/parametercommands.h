#pragma once

#include "commandtable.h"

#include <string>

namespace smcsim {

// Builders for the get/set pairs that read and write stored parameters, shared
// by the parameter and closed-loop command families.

// "name" answers the parameter's value.
SimCommand paramGetter(std::string name, std::string key, TypeMask types);
// "value axis name" stores a value after its range check.
SimCommand paramSetter(std::string name, std::string key, TypeMask types);
// "axis name" answers two values, "a b" (for example the two calibration velocities).
SimCommand pairGetter(std::string name, std::string firstKey, std::string secondKey,
                      TypeMask types);
// "index axis name" answers key.index; range lists the accepted indexes.
SimCommand indexedGetter(std::string name, std::string family, std::string range, TypeMask types);
// "value index axis name" stores key.index.
SimCommand indexedSetter(std::string name, std::string family, std::string range, TypeMask types);

std::string formatParam(const std::string &key, double value);
// Stores value under key when its definition accepts it; returns an ErrorCode.
int storeParam(AxisState &axis, const std::string &key, double value);

} // namespace smcsim
