#pragma once
#include <core/Card.h>
#include <core/Notebook.h>

#include <engine/Behaviour.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
class TextMesh;
class Sprite;
class SpriteAtlas;
} // namespace eng

// One card tile of a notebook's card grid: title, thumbnail, and the card's screen when tapped.
class CardItemController : public eng::Behaviour {
    ENG_COMPONENT(CardItemController)
public:
    std::shared_ptr<::Card> notebook; // the card shown (set by the grid)
    std::shared_ptr<::Card> card;     // set only by CardsController
    eng::Ref<eng::TextMesh> name;
    std::shared_ptr<Notebook> parentNotebook;
    eng::Ref<eng::Sprite> cardSprite;

    std::shared_ptr<::Card> Card() const { return card; }
    void setCard(std::shared_ptr<::Card> c) { card = std::move(c); }
    std::string CardName() const { return card ? card->folderName : std::string(); }
    void setCardName(const std::string& n) {
        if (card) card->folderName = n;
    }

    // The title for GameState.activeUserLanguaje, looked up exactly as stored.
    std::string getCardTitle() const;
    eng::Step itemUpdate();
    void clickCard();
    eng::Step loadCard();
    eng::Step loadCardFromFadeScene(std::string sceneName);

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// One notebook tile: its thumbnail, and its card grid when tapped.
class NotebookItemController : public eng::Behaviour {
    ENG_COMPONENT(NotebookItemController)
public:
    eng::Ref<eng::TextMesh> tituloCuaderno;
    std::shared_ptr<Notebook> notebook;
    eng::Ref<eng::Sprite> image;

    void click();
    eng::Step itemUpdate();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Builds card tiles from a card list; no screen starts its operations.
class CardsController : public eng::Behaviour {
    ENG_COMPONENT(CardsController)
public:
    std::shared_ptr<Notebook> currentNotebook;
    CardList listCards;
    std::vector<eng::Ref<eng::GameObject>> listCardsPrefabs;
    std::shared_ptr<eng::SpriteAtlas> spriteCollectionData;

    void createAtlas();
    void createCards();
    void createCardsPrefabs();
};

class ZqCardsController : public CardsController {
    ENG_COMPONENT(ZqCardsController)
};
