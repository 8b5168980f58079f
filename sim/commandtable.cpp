/*
 * Builds the registry once, on first use, by calling each family's add function in a fixed order.
 * findCommand searches that order linearly and returns the first entry whose name equals the
 * already-lowercased word, or nullptr. commandTableText writes one line for each command the type
 * knows, in the same order, e.g. "gne;1;0;0-0;true;".
 */
#include "commandtable.h"

namespace smcsim {

const std::vector<SimCommand> &commandRegistry() {
    static const std::vector<SimCommand> registry = [] {
        std::vector<SimCommand> all;
        addIdentityCommands(all);
        addStatusCommands(all);
        addErrorCommands(all);
        addMotionCommands(all);
        addPersistenceCommands(all);
        addAxisCommands(all);
        addParameterCommands(all);
        addClosedLoopCommands(all);
        return all;
    }();
    return registry;
}

const SimCommand *findCommand(std::string_view lowerName) {
    for (const SimCommand &cmd : commandRegistry()) {
        if (cmd.name == lowerName)
            return &cmd;
    }
    return nullptr;
}

std::string commandTableText(ControllerType type) {
    std::string text;
    for (const SimCommand &cmd : commandRegistry()) {
        if (!knows(type, cmd))
            continue;
        text += cmd.name + ';' + std::to_string(cmd.replies) + ';' +
                std::to_string(cmd.waitSeconds) + ';' + cmd.rangeText + ';' +
                (cmd.takesAxis ? "true" : "false") + ";\n";
    }
    return text;
}

} // namespace smcsim
