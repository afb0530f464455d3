#pragma once
#include <span>
#include <string>
#include <string_view>

// Every screen the app opens by name, in one place: menus, media viewers, card screens, tracing
// screens and games. Navigation and tests check names against this list.
namespace screens {

enum class Family { Start, Menu, Media, Card, Tracing, Game };

struct Screen {
    std::string_view name;
    Family family;
};

std::span<const Screen> all();
bool isRegistered(std::string_view name);
// The screen can be opened: its data file exists or a builder makes it.
bool isBuilt(const std::string& name);
// Opens a registered screen at the end of the frame; an unknown name is logged and nothing opens.
void open(const std::string& name);

} // namespace screens
