#include "menus/SelectorCuadernosControllerScript.h"

#include "menus/CardTiles.h"
#include "menus/ScreenNames.h"

#include <core/GameState.h>
#include <core/NotebooksController.h>

#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/UI.h>

#include <algorithm>

void ensureNotebooksRead() {
    if (NotebooksController::notebookListRead && !NotebooksController::notebookList.empty()) return;
    try {
        NotebooksController::readNotebooks();
    } catch (const std::exception& ex) {
        eng::Log::error(std::string("Cuadernos: ") + ex.what());
    }
}

void SelectorCuadernosControllerScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserLesson = -1;
    ensureNotebooksRead();
    currentNotebook = nullptr;
    for (auto& nb : NotebooksController::notebookList)
        if (nb->notebookID == gs.currentNotebookCode) {
            currentNotebook = nb;
            break;
        }
    placeholderArray.clear();
    if (!currentNotebook) {
        eng::Log::error("No se ha encontrado el notebook " + gs.currentNotebookCode);
        return;
    }
    try {
        if (title) title->setText(currentNotebook->getTitleForLanguage(gs.activeUserLanguaje));
    } catch (const std::exception& ex) {
        eng::Log::error(ex.what());
    }
    startStep(createTiles());
}

eng::Step SelectorCuadernosControllerScript::createTiles() {
    if (manualScrollableArea) manualScrollableArea->enabled = false;
    co_await eng::nextFrame();
    if (!placeholder || !currentNotebook) co_return;
    // Only the cards' folders are held; each card is read again when its tile is made, so that a notebook
    // of hundreds of cards holds no more records than tiles.
    std::vector<std::string> folders;
    try {
        folders = NotebooksController::readableCardFolders(*currentNotebook);
    } catch (const std::exception& ex) {
        eng::Log::error(ex.what());
    }
    eng::GameObject* content = manualScrollableArea && manualScrollableArea->content
                                   ? manualScrollableArea->content.get()
                                   : placeholder->parent();
    // The tile template's own size stands in for a thumbnail that has none, so no row is 0 high.
    float tileHeight = kRowHeight;
    if (auto* box = placeholder->getComponent<eng::BoxCollider>(); box && box->size.y > 0)
        tileHeight = box->size.y * placeholder->localScale().y;
    float frameTop = kFirstY + tileHeight / 2;
    if (manualScrollableArea)
        if (auto* frame = manualScrollableArea->gameObject()->getComponent<eng::Collider>())
            frameTop = frame->bounds().max.y;
    int x = kFirstX, i = 1;
    float y = kFirstY, bottom = y;
    for (auto& folder : folders) {
        if (!placeholder || !currentNotebook) co_return;
        std::shared_ptr<Card> card;
        try {
            card = NotebooksController::readCard(*currentNotebook, folder);
        } catch (const std::exception& ex) {
            eng::Log::error(ex.what());
        }
        if (!card) continue;
        eng::GameObject* tile = eng::engine().clone(*placeholder.get(), placeholder->parent());
        tile->setName("CardTile" + std::to_string(i));
        tile->setPosition({float(x), y, -2});
        tile->setParent(content, true);
        auto* item = tile->getComponent<CardItemController>();
        if (item) {
            item->notebook = card;
            item->parentNotebook = currentNotebook;
            co_await item->itemUpdate();
        }
        tile->setActive(true);
        bottom = std::min(bottom, y - tileHeight / 2);
        x += kStepX;
        if (i % kPerRow == 0) {
            x = kFirstX;
            eng::Sprite* thumb = nullptr;
            if (item && card->imageLocation.empty())
                thumb = tile->getComponent<eng::Sprite>();
            else if (item && item->cardSprite)
                thumb = item->cardSprite.get();
            float h = thumb ? thumb->untrimmedBounds().size().y : 0;
            y -= h > 0 ? h : tileHeight;
        }
        placeholderArray.emplace_back(tile);
        ++i;
        // As long as the rows laid out, so a grid that fits does not scroll.
        if (manualScrollableArea) manualScrollableArea->contentLength = frameTop - bottom + kBottomMargin;
    }
    if (manualScrollableArea) manualScrollableArea->enabled = true;
}

void SelectorCuadernosControllerScript::atras() {
    screens::open("AgeSelector");
}

void SelectorCuadernosControllerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "title", title);
    ctx.ref(d, "manualScrollableArea", manualScrollableArea);
}

const eng::HandlerTable& SelectorCuadernosControllerScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("atras", &SelectorCuadernosControllerScript::atras);
    return t;
}

void SelectorTrimestreScript::start() {
    ensureNotebooksRead();
    startStep(createTiles());
}

eng::Step SelectorTrimestreScript::createTiles() {
    co_await eng::nextFrame();
    if (!placeholder) co_return;
    const auto& list = NotebooksController::notebookList;
    float x0 = placeholder->localPosition().x - kStepX * float(int(list.size()) - 1) / 2;
    int i = 0;
    for (auto& nb : list) {
        if (!placeholder) co_return;
        eng::GameObject* tile = eng::engine().clone(*placeholder.get(), placeholder->parent());
        tile->setName("NotebookTile" + std::to_string(i + 1));
        auto p = placeholder->localPosition();
        tile->setLocalPosition({x0 + kStepX * float(i), p.y, p.z});
        if (auto* item = tile->getComponent<NotebookItemController>()) {
            item->notebook = nb;
            try {
                if (item->tituloCuaderno)
                    item->tituloCuaderno->setText(
                        eng::utf8Upper(nb->getTitleForLanguage(GameState::Instance().activeUserLanguaje)));
            } catch (const std::exception& ex) {
                eng::Log::error(ex.what());
            }
            co_await item->itemUpdate();
        }
        tile->setActive(true);
        tiles.emplace_back(tile);
        ++i;
    }
}

void SelectorTrimestreScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
}
