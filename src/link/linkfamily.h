#pragma once

#include "link/linkstate.h"

// The orvan family speaks its own dialect (motion by "pm", the stop character as
// its only stop), so many steps ask this.
inline bool LinkIsOrvan() {
    return Link.ControllerType == "orvan";
}
