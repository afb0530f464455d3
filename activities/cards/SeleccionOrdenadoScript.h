#pragma once
#include "viewer/CardRules.h"
#include "viewer/Elements.h"
#include "viewer/GeneralControllerScript.h"

#include "engine/Math.h"

#include <optional>
#include <vector>

// The ordering card: word tiles in shuffled order, tapped in the order of the answer; each right tile
// flies onto an answer line that wraps into further lines. Distractors only answer with the fail sound.
class SeleccionOrdenadoScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(SeleccionOrdenadoScript)
public:
    static constexpr float kLineIndent = 64;

    eng::Vec3 lastPosition;
    eng::Vec3 firstPosition;
    std::optional<Element> elementAutoSound;

    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

    using CardRules::selectedIsCorrect;
    eng::Step selectedIsCorrect(eng::GameObject* touchable) override;

    void showTouchables();
    // The drag card's goal rule; this card's goals come from its tiles.
    int getNumGoals(const Page& page) const;
    void calculateMaxFails();
    int calculateStars();
    void clickInfoBox(eng::GameObject* item);

    const eng::HandlerTable& handlers() const override;
};

// The tile layout of an ordering page: tile sizes in shuffled order, the row size and the paddings.
namespace ordering {
struct Tile {
    float w = 0, h = 0;
};
// Centre x of each tile and the row offset o that lowers its row (0 on the first row).
struct Placed {
    float x = 0, rowOffset = 0;
};
std::vector<Placed> layoutTiles(const std::vector<Tile>& tiles, int rowSize, int paddingX, int paddingY);
} // namespace ordering
