#pragma once
#include "Math.h"
#include "Object.h"
#include "Texture.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace eng {

// A numbered texture: the argument of commands that hand a picture to a slot.
struct IndexedTexture {
    int index = 0;
    std::shared_ptr<Texture> texture;
};

// The one argument of a command sent by name; monostate when it has none.
using CommandArg = std::variant<std::monostate, bool, int, float, Color, std::string, IndexedTexture>;

// A component that answers commands by name, with or without an argument.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // False when the command is not one of this component's.
    virtual bool command(const std::string& name, const CommandArg& arg) = 0;
};

// Sends a command to every command target of the object; a command without argument also reaches
// the behaviours' handlers of that name. A missing receiver, or a command no one answers, is logged as an
// error; the result says whether anyone answered.
bool sendCommand(GameObject* receiver, const std::string& name, const CommandArg& arg = {});

} // namespace eng
