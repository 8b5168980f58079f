#pragma once

#include "link/linkstate.h"

// The orvan family speaks its own dialect (motion by "pm", the stop character as
// its only stop), so many steps ask this.
inline bool LinkIsOrvan() {
    return Link.ControllerType == "orvan";
}

// Controllers whose serial number the program reads at connect ("dravik",
// "kalvion"); their files are named after it and the axis.
inline bool HasLinkSerialNumber(const QString &controllerType) {
    return controllerType == "dravik" || controllerType == "kalvion";
}
