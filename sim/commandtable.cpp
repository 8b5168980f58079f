#include "commandtable.h"

namespace smcsim {

const std::vector<CommandSpec> &commandRegistry() {
    static const std::vector<CommandSpec> registry = [] {
        std::vector<CommandSpec> all;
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

const CommandSpec *findCommand(std::string_view lowerName) {
    for (const CommandSpec &spec : commandRegistry()) {
        if (spec.name == lowerName)
            return &spec;
    }
    return nullptr;
}

std::string commandTableText(ControllerType type) {
    std::string text;
    for (const CommandSpec &spec : commandRegistry()) {
        if (!knows(type, spec))
            continue;
        text += spec.name + ';' + std::to_string(spec.replies) + ';' +
                std::to_string(spec.waitSeconds) + ';' + spec.rangeText + ';' +
                (spec.takesAxis ? "true" : "false") + ";\n";
    }
    return text;
}

} // namespace smcsim
