#pragma once

#include "axisparams.h"

#include <map>
#include <string>

namespace smcsim {

// The flash contents of every axis, kept in a text file across restarts:
//   axis N key=value key=value ...
// Keys unknown to this version are ignored, missing ones keep factory values.
using FlashStore = std::map<int, ParamSet>;

FlashStore loadFlashStore(const std::string &path);
bool saveFlashStore(const std::string &path, const FlashStore &store);

} // namespace smcsim
