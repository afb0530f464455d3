#pragma once
#include <engine/Step.h>

#include <optional>
#include <string>
#include <string_view>

// Card type to the screen that plays it; types compare exactly and case-sensitively.
class CardSceneTable {
public:
    // nullopt for a type without an entry ("MemoryObjective", "").
    static std::optional<std::string> sceneFor(std::string_view cardType);
    // The timed opening: 0.1 s, the table, then one frame, then the screen. No entry: nothing opens.
    static eng::Step openCard(std::string cardType);
    // One frame, then the screen.
    static eng::Step openAfterFrame(std::string sceneName);
};
