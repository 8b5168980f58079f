#include "axisstate.h"
#include "commandtable.h"
#include "smcbus.h"

namespace smcsim {

namespace {

// A reset behaves like a power cycle; the program waits it out (wait time).
CommandOutcome resetDevice(CommandCall &c) {
    for (AxisState *axis : c.bus.deviceAxes(c.axis))
        axis->powerUp(c.nowUs);
    return {};
}

CommandOutcome saveDevice(CommandCall &c) {
    for (AxisState *axis : c.bus.deviceAxes(c.axis))
        c.bus.writeFlash(*axis);
    return {};
}

} // namespace

void addPersistenceCommands(std::vector<SimCommand> &out) {
    out.push_back(
        {"nsave", 0, 1, "0-0", true, kAllButOrvan, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.bus.writeFlash(c.axis);
             return {};
         }});
    out.push_back(
        {"nreset", 0, 3, "0-0", true, kAllButOrvan, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.axis.powerUp(c.nowUs);
             return {};
         }});
    out.push_back({"save", 0, 1, "0-0", false, kOrvan, 0, 0, saveDevice});
    out.push_back({"reset", 0, 3, "0-0", false, kOrvan, 0, 0, resetDevice});
    // Back to the flash contents, and back to the factory values.
    out.push_back(
        {"nrestore", 0, 1, "0-0", true, kAllButOrvan, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.axis.params = c.axis.flash;
             return {};
         }});
    out.push_back(
        {"getnfpara", 0, 1, "0-0", true, kAllButOrvan, 0, 0, [](CommandCall &c) -> CommandOutcome {
             c.axis.params = factoryParams();
             return {};
         }});
}

} // namespace smcsim
