/*
 * Registers the motion parameter commands, most of them built by mapping a command word to a
 * parameter key. Several words reach one key: gnv, snv and setnvel all use "vel", and gsd/ssd
 * (orvan) share "stopdecel" with getnstopdecel/setnstopdecel (all other types). Two-valued
 * parameters use dotted keys such as "calvel.1" and "calvel.2".
 */
#include "axisstate.h"
#include "parametercommands.h"

namespace smcsim {

namespace {

constexpr TypeMask kWithUserData = kTarvexFamily | bit(ControllerType::Kalvion);

// Velocities and accelerations are kept per motor revolution by the firmware,
// so a new spindle pitch rescales every one of them in millimetres.
SimCommand pitchSetter() {
    return {"setpitch", 0, 0, "0-0", true, kAllTypes, 1, 1, [](CommandCall &c) -> CommandOutcome {
                // old is read before storeParam replaces pitch. A rejected pitch returns before
                // anything is rescaled. Example: pitch 1 to 2 gives ratio 2, so vel 10 becomes 20.
                const double old = c.axis.param("pitch");
                if (const int error = storeParam(c.axis, "pitch", c.params[0]))
                    return {std::nullopt, error};
                const double ratio = c.params[0] / old;
                for (const char *key :
                     {"vel", "acc", "stopdecel", "calvel.1", "calvel.2", "rmvel.1", "rmvel.2"})
                    c.axis.params[key] = c.axis.param(key) * ratio;
                return {};
            }};
}

SimCommand limitPairSetter() {
    return {
        "setinilimit", 0, 0, "0-0", true, kAllTypes, 2, 2, [](CommandCall &c) -> CommandOutcome {
            // Equal limits are allowed. The low limit is stored first, so if the high one is then
            // rejected, the low change stays.
            if (c.params[0] > c.params[1])
                return {std::nullopt, kOutOfRange};
            if (const int error = storeParam(c.axis, "inilimit.1", c.params[0]))
                return {std::nullopt, error};
            return {std::nullopt, storeParam(c.axis, "inilimit.2", c.params[1])};
        }};
}

} // namespace

void addParameterCommands(std::vector<SimCommand> &out) {
    out.push_back(paramGetter("gnv", "vel", kAllTypes));
    out.push_back(paramSetter("snv", "vel", kAllTypes));
    out.push_back(paramSetter("setnvel", "vel", kAllButOrvan));
    out.push_back(paramGetter("gna", "acc", kAllTypes));
    out.push_back(paramSetter("sna", "acc", kAllTypes));
    out.push_back(paramGetter("getnstopdecel", "stopdecel", kAllButOrvan));
    out.push_back(paramSetter("setnstopdecel", "stopdecel", kAllButOrvan));
    out.push_back(paramGetter("gsd", "stopdecel", kOrvan));
    out.push_back(paramSetter("ssd", "stopdecel", kOrvan));
    out.push_back(pairGetter("getncalvel", "calvel.1", "calvel.2", kAllTypes));
    out.push_back(indexedSetter("setncalvel", "calvel", "1,2", kAllTypes));
    out.push_back(pairGetter("getnrmvel", "rmvel.1", "rmvel.2", kAllTypes));
    out.push_back(indexedSetter("setnrmvel", "rmvel", "1,2", kAllTypes));
    out.push_back(paramGetter("getpitch", "pitch", kAllTypes));
    out.push_back(pitchSetter());
    out.push_back(pairGetter("getsw", "sw.0", "sw.1", kAllTypes));
    out.push_back(indexedSetter("setsw", "sw", "0,1", kAllTypes));
    out.push_back(paramGetter("getncalswdist", "calswdist", kAllTypes));
    out.push_back(paramSetter("setncalswdist", "calswdist", kAllTypes));
    out.push_back(paramGetter("getmotiondir", "motiondir", kAllTypes));
    out.push_back(paramSetter("setmotiondir", "motiondir", kAllTypes));
    out.push_back(pairGetter("getinilimit", "inilimit.1", "inilimit.2", kAllTypes));
    out.push_back(limitPairSetter());
    out.push_back(paramGetter("getnpowerup", "powerup", kAllButOrvan));
    out.push_back(paramSetter("setnpowerup", "powerup", kAllButOrvan));
    // The ten user values uv.0..uv.9 exist only for the tarvex family and kalvion.
    out.push_back(indexedGetter("getuv", "uv", "0-9", kWithUserData));
    out.push_back(indexedSetter("setuv", "uv", "0-9", kWithUserData));
}

} // namespace smcsim
