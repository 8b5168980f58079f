/*
 * Registers the error queries: command error, stack depth, clear and machine error for one axis.
 * It also registers the orvan's device-wide forms, sent without an axis, which act on every axis
 * of the addressed device, and a decoder that turns an error number into quoted text.
 */
#include "axisstate.h"
#include "commandtable.h"
#include "smcbus.h"
#include "textwords.h"

#include <cmath>

namespace smcsim {

namespace {

// Numbers with no text of their own, such as a machine error configured at power-up, fall back to
// "Error N".
std::string errorText(long long code) {
    switch (code) {
    case kNoError:
        return "No error";
    case kBadParameter:
        return "Parameter missing or invalid";
    case kOutOfRange:
        return "Parameter out of range";
    case kAxisOff:
        return "Axis is switched off";
    case kUnknownCommand:
        return "Unknown command";
    case kFollowingError:
        return "Following error";
    case kStackOverflow:
        return "Parameter stack overflow";
    default:
        return "Error " + std::to_string(code);
    }
}

// Device-wide error queries of the two-axis controller, sent without an axis.
CommandOutcome deviceError(CommandCall &c) {
    // Reports the first non-zero command error in deviceAxes order, or "0" when every axis is
    // clear.
    for (AxisState *axis : c.bus.deviceAxes(c.axis)) {
        if (axis->commandError != 0)
            return {formatInt(axis->commandError), 0};
    }
    return {"0", 0};
}

CommandOutcome deviceStack(CommandCall &c) {
    // The device's depth is the sum over its axes.
    int depth = 0;
    for (AxisState *axis : c.bus.deviceAxes(c.axis))
        depth += axis->stackDepth;
    return {formatInt(depth), 0};
}

CommandOutcome deviceClear(CommandCall &c) {
    for (AxisState *axis : c.bus.deviceAxes(c.axis))
        axis->clearErrors();
    return {};
}

} // namespace

void addErrorCommands(std::vector<SimCommand> &out) {
    out.push_back({"gne", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
                       return {formatInt(c.axis.commandError), 0};
                   }});
    out.push_back(
        {"ngsp", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             return {formatInt(c.axis.stackDepth), 0};
         }});
    out.push_back(
        {"nclear", 0, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.axis.clearErrors();
             return {};
         }});
    out.push_back({"gme", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
                       return {formatInt(c.axis.machineError), 0};
                   }});
    out.push_back({"ge", 1, 0, "0-0", false, kOrvan, 0, 0, deviceError});
    out.push_back({"gsp", 1, 0, "0-0", false, kOrvan, 0, 0, deviceStack});
    out.push_back({"clear", 0, 0, "0-0", false, kOrvan, 0, 0, deviceClear});
    // rangeText lists the numbers the decoder is queried with. The reply is quoted, e.g. 1002
    // gives "Parameter out of range" in double quotes.
    out.push_back({"merrordecode", 1, 0, "0,13,30,1001,1002,1004,2000", false, kOrvan, 1, 1,
                   [](CommandCall &c) -> CommandOutcome {
                       return {'"' + errorText(std::llround(c.params[0])) + '"', 0};
                   }});
}

} // namespace smcsim
