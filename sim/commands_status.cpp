/*
 * Registers the read-only status queries; np and getnlimit report position units, i.e. relative to
 * the axis offset. getnlimit answers "low high" on one line, and nst returns the status word as an
 * integer.
 */
#include "axisstate.h"
#include "commandtable.h"
#include "textwords.h"

namespace smcsim {

void addStatusCommands(std::vector<SimCommand> &out) {
    out.push_back({"np", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
                       return {formatReal(c.axis.position()), 0};
                   }});
    out.push_back({"nst", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
                       return {formatInt(c.axis.statusWord()), 0};
                   }});
    out.push_back(
        {"getswst", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             return {c.axis.switchState(), 0};
         }});
    out.push_back(
        {"getnlimit", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             return {formatReal(c.axis.limitLow) + ' ' + formatReal(c.axis.limitHigh), 0};
         }});
}

} // namespace smcsim
