/*
 * Registers the commands that read or switch the drive type, switch the axis on, and read or
 * change its axis number. Fields follow SimCommand order: name, reply lines, wait seconds, range
 * text, axis flag, type mask, min and max parameters, handler.
 */
#include "axisstate.h"
#include "parametercommands.h"
#include "smcbus.h"
#include "textwords.h"

#include <cmath>

namespace smcsim {

namespace {

// Switching on also clears the machine error, so gme reads 0 afterwards.
void switchOn(AxisState &axis) {
    axis.axisOn = true;
    axis.machineError = 0;
}

} // namespace

void addAxisCommands(std::vector<SimCommand> &out) {
    // The axis type; 0 means the drive is switched off.
    out.push_back(
        {"getaxis", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             // llround turns the stored double into the integer reply; a switched-off axis reports
             // 0 whatever axistype holds.
             const double type = c.axis.axisOn ? c.axis.param("axistype") : 0;
             return {formatInt(std::llround(type)), 0};
         }});
    out.push_back(
        {"setaxis", 0, 0, "0-15", true, kAllTypes, 1, 1, [](CommandCall &c) -> CommandOutcome {
             // 0 halts motion and switches off while keeping the stored axistype. Other values are
             // stored first, and a rejected one leaves the on/off state as it was.
             if (c.params[0] == 0) {
                 c.axis.motion.halt();
                 c.axis.axisOn = false;
                 return {};
             }
             if (const int error = storeParam(c.axis, "axistype", c.params[0]))
                 return {std::nullopt, error};
             switchOn(c.axis);
             return {};
         }});
    out.push_back({"init", 0, 0, "0-0", true, kOrvan, 0, 0, [](CommandCall &c) -> CommandOutcome {
                       switchOn(c.axis);
                       return {};
                   }});
    out.push_back(
        {"getaxisno", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             return {formatInt(c.axis.number()), 0};
         }});
    out.push_back(
        {"setaxisno", 0, 1, "1-16", true, kAllButOrvan, 1, 1, [](CommandCall &c) -> CommandOutcome {
             const double n = c.params[0];
             // A fraction such as 2.5 is refused before the cast. A refusal by renumber also
             // reports kOutOfRange.
             if (n != std::floor(n) || !c.bus.renumber(c.axis, static_cast<int>(n)))
                 return {std::nullopt, kOutOfRange};
             return {};
         }});
}

} // namespace smcsim
