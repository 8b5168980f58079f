#pragma once

#include "controllertypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace smcsim {

// Misbehaviour an axis can be asked to show, to test the program's recovery.
struct AxisFaults {
    bool silent = false;  // executes commands but never answers
    int delayMs = 0;      // every reply leaves this much later
    bool garbage = false; // replies are replaced by junk lines
    bool noCrLf = false;  // replies lack their line terminator
    int extraLines = 0;   // every reply is followed by this many copies
    // The axis's first reply to this command in each connection leaves lateMs
    // later (the replies behind it queue behind it, as on a real bus).
    std::string lateCommand;
    int lateMs = 0;
};

enum class SafetyState { Off, Active, Alarm };

struct AxisConfig {
    int axis = 1;
    int deviceAxis = 0; // lowest axis number of the device; 0: a device of its own
    ControllerType type = ControllerType::TarvexNt;
    std::string identify;  // empty: the type's factory identify reply
    std::string serial;    // empty: the type's factory serial number
    int options = 0;       // 1 speed upgrade, 2 type 3, 4 closed loop
    double travelMm = 100; // distance between the two limit switches
    int machineError = 0;  // error number present at power-up (gme)
    SafetyState safety = SafetyState::Off;
    AxisFaults faults;
};

struct BusConfig {
    std::vector<AxisConfig> axes;
    int dropAfterLines = 0; // 0: never drop the connection
};

struct BusConfigResult {
    BusConfig config;
    std::string error; // empty on success
};

// Parses the bus description: one entry per line (file) or per ";" (--axes).
//   [axis] N[-M] TYPE [key=value ...]     keys: identify serial options travel
//                                          error safety delay extra late and the flags
//                                          silent garbage nocrlf
//   bus drop-after=N
// A device that answers to several axis numbers (axesPerDevice: an orvan) at N
// also occupies N+1 and on, unless those are described themselves.
BusConfigResult parseBusConfig(std::string_view text);

// The demo bus: three tarvex-nt axes, axis 1 with the closed-loop option.
BusConfig demoBus();

} // namespace smcsim
