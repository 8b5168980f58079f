/*
 * Registers the identification queries; configured identify and serial texts take the place of the
 * type's factory values.
 */
#include "axisstate.h"
#include "commandtable.h"
#include "textwords.h"

namespace smcsim {

namespace {

// getnoptions exists only for the tarvex family and kalvion; getoptions is known to every type,
// and both report the options bitmask.
constexpr TypeMask kWithNewOptions = kTarvexFamily | bit(ControllerType::Kalvion);

CommandOutcome options(CommandCall &c) {
    return {formatInt(c.axis.config.options), 0};
}

} // namespace

void addIdentityCommands(std::vector<SimCommand> &out) {
    out.push_back(
        {"nidentify", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             const auto &cfg = c.axis.config;
             return {cfg.identify.empty() ? defaultIdentify(cfg.type) : cfg.identify, 0};
         }});
    out.push_back(
        {"getserialno", 1, 0, "0-0", true, kAllTypes, 0, 0, [](CommandCall &c) -> CommandOutcome {
             const auto &cfg = c.axis.config;
             // The factory serial depends on device(), so the partner axes of one device report
             // the same serial.
             return {cfg.serial.empty() ? defaultSerial(cfg.type, c.axis.device()) : cfg.serial, 0};
         }});
    out.push_back({"getnoptions", 1, 0, "0-0", true, kWithNewOptions, 0, 0, options});
    out.push_back({"getoptions", 1, 0, "0-0", true, kAllTypes, 0, 0, options});
}

} // namespace smcsim
