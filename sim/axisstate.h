#pragma once

#include "axismotion.h"
#include "axisparams.h"
#include "busconfig.h"

#include <cstdint>
#include <string>

namespace smcsim {

// Error codes reported by "gne" (and by "ge" of an orvan device).
enum ErrorCode : int {
    kNoError = 0,
    kBadParameter = 1001,  // missing or non-numeric parameter
    kOutOfRange = 1002,    // parameter outside the accepted range
    kAxisOff = 1004,       // motion refused: axis switched off or in alarm
    kUnknownCommand = 2000 // the controller does not know the command word
};

// Machine errors reported by "gme" and flagged in bit 2 of the status word.
enum MachineError : int {
    kFollowingError = 13,
    kStackOverflow = 30,
};

// Everything one axis number knows about itself: configuration, parameters in
// RAM and in flash, kinematics, and error state.
struct AxisState {
    AxisState(const AxisConfig &config, const ParamSet &flash, std::int64_t nowUs);

    AxisConfig config;
    ParamSet params; // working values
    ParamSet flash;  // values restored at reset, written by "nsave"
    AxisMotion motion;
    double offset = 0;   // machine position of position 0
    double limitLow = 0; // software limits (position units), from "setinilimit" at reset
    double limitHigh = 0;
    double lastTarget = 0; // position the latest nm/nr aims at; nr adds to it while moving
    bool axisOn = true;
    int machineError = 0; // "gme"
    int commandError = 0; // "gne"
    int stackDepth = 0;   // "ngsp": parameters left over or rejected
    std::uint32_t randomState = 1;
    bool lateReplyGiven = false; // this connection had the axis's late reply (faults.lateCommand)

    int number() const { return config.axis; }
    int device() const { return config.deviceAxis ? config.deviceAxis : config.axis; }
    ControllerType type() const { return config.type; }
    bool closedLoopOption() const { return (config.options & 4) != 0; }

    double param(const std::string &key) const;
    double position() const { return motion.machinePos() - offset; }
    double toMachine(double pos) const { return pos + offset; }
    // Target clamped into the software limits, in machine units.
    double clampedTarget(double pos) const;

    void powerUp(std::int64_t nowUs);
    void flagError(int code, int rejectedParams);
    void clearErrors();
    bool canMove() const;

    int statusWord() const;
    std::string switchState() const; // "E1 E2" as "0 1"
};

} // namespace smcsim
