#pragma once
#include "engine/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ViewerController;

namespace bench {

// One generated card on disk: `pages` pages of the given element arrays, 64 x 64 pictures on one atlas,
// opened by a ViewerController in a headless engine that draws (or not).
struct CardShape {
    std::string name = "C1";
    int pages = 10;
    // Elements a page, by property-list key ("StaticElements", "TouchableElements", ...).
    std::vector<std::pair<std::string, int>> elements = {{"ContainerElements", 5}, {"DraggableElements", 5},
                                                         {"StaticElements", 5},    {"TouchableElements", 5},
                                                         {"PositionElements", 5},  {"ButtonElements", 5}};
};

class CardFixture {
public:
    explicit CardFixture(bool draw);
    ~CardFixture();
    // Writes a card's files (once per name).
    void write(const CardShape& shape);
    // Closes what is open and opens the card: screen, controller, pages; the first frame is not run.
    ViewerController* open(const std::string& name);
    // The raw work of the card's files: reads the list and the atlas, decodes the atlas (SDL_image).
    void readRaw(const std::string& name) const;
    eng::Engine& engine() { return *engine_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<eng::Engine> engine_;
};

} // namespace bench
