/*
 * Delivers a command by name to one object: its command targets are asked first, and its
 * behaviours' named handlers only if no target answered and there is no argument.
 */
#include "Command.h"

#include "Behaviour.h"
#include "Log.h"

namespace eng {

bool sendCommand(GameObject* receiver, const std::string& name, const CommandArg& arg) {
    if (!receiver || !isAlive(receiver)) {
        Log::error("Command \"" + name + "\" has no receiver");
        return false;
    }
    bool answered = false;
    // Walks a copy of the list, so a command may add or remove components without upsetting the
    // loop.
    for (auto& c : std::vector(receiver->components())) {
        if (c->destroyed()) continue;
        // The call stands left of ||, so each target is asked even after one has answered.
        if (auto* t = dynamic_cast<CommandTarget*>(c.get())) answered = t->command(name, arg) || answered;
    }
    if (!answered && std::holds_alternative<std::monostate>(arg))
        for (auto* b : receiver->getComponents<Behaviour>())
            answered = b->invoke(name, receiver) || answered;
    if (!answered) Log::error("No component of \"" + receiver->name() + "\" answers \"" + name + "\"");
    return answered;
}

} // namespace eng
