/*
 * Fills the card and notebook tiles of the menus and acts on their taps. A tile is handed its
 * shared Card or Notebook first; its itemUpdate then writes the title or loads the thumbnail, and
 * a tap records the choice in GameState before another screen is opened. GameState's
 * currentNotebookCode ties the parts together: a notebook tile writes it, and card thumbnails, the
 * controller's atlas and its card list are found through it, so it must be set before they are
 * built.
 */
#include "menus/CardTiles.h"

#include "menus/CardSceneTable.h"
#include "menus/ScreenNames.h"

#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <core/UtilitiesViewers.h>

#include <engine/Atlas.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Render.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <algorithm>
#include <cmath>

namespace {
// The thumbnail named by a card or notebook image (three characters or more) from a card atlas. Only
// that picture is kept, at the size the tile draws it, and decoded once it is first drawn: a notebook of
// hundreds of cards holds no more than the tiles seen.
void showThumbnail(eng::Sprite* sprite, const std::string& atlasName, const std::string& imageLocation) {
    if (!sprite || imageLocation.size() < 3) return;
    // A sprite without an object counts as world scale 1. The larger side in absolute value
    // decides the decoding size, so a mirrored tile with a negative scale still asks for a
    // positive one: a sprite scale of 100 by 80 under a world scale of 0.01 gives 1 and 0.8, hence
    // 1 unit, which at 200 output pixels a unit makes 200.
    eng::Vec3 world = sprite->gameObject() ? sprite->gameObject()->lossyScale() : eng::Vec3{1, 1, 1};
    float drawn = std::max(std::abs(sprite->scale.x * world.x), std::abs(sprite->scale.y * world.y));
    if (auto* r = eng::engine().system<eng::RenderSystem>())
        drawn *= r->worldToScreen({1, 0}).x - r->worldToScreen({0, 0}).x; // output pixels per unit
    auto picture = UtilitiesViewers::stringWithoutExtension(imageLocation);
    sprite->setAtlas(UtilitiesViewers::getPictureFromPersistentPathFichas(atlasName, picture, drawn));
    sprite->setSprite(picture);
}
} // namespace

std::string CardItemController::getCardTitle() const {
    if (!notebook) {
        eng::Log::info("***ESTO ES UN ERROR *** No se encuentra la card para extraer el titulo del infobox.");
        return "";
    }
    if (!notebook->title) return "";
    const auto* v = notebook->title->find(GameState::Instance().activeUserLanguaje);
    // A language that is absent, or whose value is not a string, gives an empty title, so the tile
    // shows blank text.
    return v && v->isString() ? v->asString() : std::string();
}

// The atlas path starts with the current notebook code, not with parentNotebook: code "A" and
// folder "B" give "A/B/atlas". The wait at the end lets a caller that awaits its tiles one after
// another spread the loading over several frames.
eng::Step CardItemController::itemUpdate() {
    if (name) name->setText(eng::utf8Upper(getCardTitle()));
    if (notebook)
        showThumbnail(cardSprite.get(),
                      GameState::Instance().currentNotebookCode + "/" + notebook->folderName + "/atlas",
                      notebook->imageLocation);
    co_await eng::nextFrame();
}

// Both fields are written before the step starts, so they are in place when the card's screen
// opens. Without a parentNotebook the current code stays as it was.
void CardItemController::clickCard() {
    auto& gs = GameState::Instance();
    if (parentNotebook) gs.currentNotebookCode = parentNotebook->notebookID;
    gs.currentCard = notebook;
    startStep(loadCard());
}

eng::Step CardItemController::loadCard() {
    // A tile without a card passes an empty type on to openCard.
    std::string type = notebook ? notebook->type : std::string();
    eng::Log::info(" Load card de tipo: " + type);
    co_await CardSceneTable::openCard(type);
}

eng::Step CardItemController::loadCardFromFadeScene(std::string sceneName) {
    co_await CardSceneTable::openAfterFrame(std::move(sceneName));
}

void CardItemController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "name", name);
    ctx.ref(d, "cardSprite", cardSprite);
}

// A cloned tile has to draw into its own text and sprite, so a reference added to load needs its
// line here too.
void CardItemController::remap(const eng::CloneMap& map) {
    eng::remapRef(name, map);
    eng::remapRef(cardSprite, map);
}

const eng::HandlerTable& CardItemController::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("clickCard", &CardItemController::clickCard);
    return t;
}

void NotebookItemController::click() {
    if (!notebook) {
        eng::Log::warning("Cuaderno sin asignar en la miniatura " + gameObject()->name());
        return;
    }
    GameState::Instance().currentNotebookCode = notebook->notebookID;
    screens::open("SelectorCuadernosScene");
}

// The notebook's own atlas: "<code>/atlas" (its folder location is a full path and names no atlas).
eng::Step NotebookItemController::itemUpdate() {
    if (notebook) showThumbnail(image.get(), notebook->notebookID + "/atlas", notebook->imageLocation);
    co_await eng::nextFrame();
}

void NotebookItemController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "tituloCuaderno", tituloCuaderno);
    ctx.ref(d, "image", image);
}

void NotebookItemController::remap(const eng::CloneMap& map) {
    eng::remapRef(tituloCuaderno, map);
    eng::remapRef(image, map);
}

const eng::HandlerTable& NotebookItemController::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("click", &NotebookItemController::click);
    return t;
}

// Call this before createCardsPrefabs: without spriteCollectionData the tiles are still made, but
// their backgrounds get no picture and their colliders keep their size.
void CardsController::createAtlas() {
    if (auto* old = eng::engine().find("SpriteCollection")) eng::engine().destroy(old);
    spriteCollectionData = UtilitiesViewers::getAtlasFromPersistentPathFichas(
        GameState::Instance().currentNotebookCode + "/atlas");
}

void CardsController::createCards() {
    currentNotebook = NotebooksController::getNotebookByID(GameState::Instance().currentNotebookCode);
    // For an unknown code currentNotebook is now null, while listCards keeps its earlier content.
    if (!currentNotebook) return;
    eng::Log::info("CurrenNoteBook:" + currentNotebook->notebookID);
    listCards = UtilitiesViewers::getCardsForWorkBook(*currentNotebook);
    eng::Log::info("Se han creado " + std::to_string(listCards.size()) + " fichas.");
}

void CardsController::createCardsPrefabs() {
    for (auto& c : GameState::Instance().listCards) {
        auto* copy = eng::engine().instantiate("Prefabs/Cards/CardPrefab");
        if (!copy) return;
        if (auto* bg = copy->findChild("sprBackground")) {
            auto* sprite = bg->getComponent<eng::Sprite>();
            if (sprite && spriteCollectionData) {
                sprite->setAtlas(spriteCollectionData);
                sprite->setSprite(UtilitiesViewers::stringWithoutExtension(c->image));
                // The bounds follow the picture, so the collider is fitted after setSprite.
                if (auto* box = bg->getComponent<eng::BoxCollider>()) box->size = sprite->bounds().size();
            }
        }
        // At scale zero a new tile stays out of sight until something scales it up.
        copy->setLocalScale({0, 0, 0});
        listCardsPrefabs.emplace_back(copy);
        if (auto* item = copy->getComponent<CardItemController>()) item->card = c;
    }
}
