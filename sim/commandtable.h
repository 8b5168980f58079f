#pragma once

#include "controllertypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smcsim {

class SmcBus;
struct AxisState;

// One command as the addressed axis executes it. params holds the parameters
// the command consumes, in wire order; any further ones stay on the axis's
// parameter stack.
struct CommandCall {
    AxisState &axis;
    SmcBus &bus;
    std::vector<double> params;
    std::int64_t nowUs;
};

struct CommandOutcome {
    std::optional<std::string> reply; // set exactly for commands that answer
    int error = 0;                    // ErrorCode; non-zero suppresses the reply
};

using CommandHandler = std::function<CommandOutcome(CommandCall &)>;

// A command word of the controller language with the fields of the program's
// command table and the rule the simulator executes it by.
struct SimCommand {
    std::string name;
    int replies = 0;       // reply lines (0 or 1)
    int waitSeconds = 0;   // busy time the program should wait out
    std::string rangeText; // parameter numbers a query is asked with ("0-0": none)
    bool takesAxis = true; // addressed with an axis number
    TypeMask types = kAllTypes;
    int minParams = 0;
    int maxParams = 0;
    CommandHandler run;
};

// Every command of every type, in the order the command tables list them.
const std::vector<SimCommand> &commandRegistry();
const SimCommand *findCommand(std::string_view lowerName);
inline bool knows(ControllerType type, const SimCommand &cmd) {
    return (cmd.types & bit(type)) != 0;
}

// The text of a type's "sc2-cmds.txt": name;replies;wait;range;axis-flag;
std::string commandTableText(ControllerType type);

// Family contributions to the registry, each in its own source file.
void addIdentityCommands(std::vector<SimCommand> &out);
void addStatusCommands(std::vector<SimCommand> &out);
void addErrorCommands(std::vector<SimCommand> &out);
void addMotionCommands(std::vector<SimCommand> &out);
void addPersistenceCommands(std::vector<SimCommand> &out);
void addAxisCommands(std::vector<SimCommand> &out);
void addParameterCommands(std::vector<SimCommand> &out);
void addClosedLoopCommands(std::vector<SimCommand> &out);

} // namespace smcsim
