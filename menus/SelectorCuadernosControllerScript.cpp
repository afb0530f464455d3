/*
 * Lays out the cards of the current notebook as a scrolling grid, and the notebooks themselves as
 * a centred row. For the grid, start picks the notebook and createTiles then reads a card a frame,
 * recording each one's place and leaving a tile only where the view needs it. From then on update
 * compares the places with the scroll frame, destroying tiles that leave and making them again
 * from the card's folder name. The recorded places and the tile slots share one index, which holds
 * the two halves together.
 */
#include "menus/SelectorCuadernosControllerScript.h"

#include "menus/CardTiles.h"
#include "menus/NearFrame.h"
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

// Reads again when the list is empty even if it is marked as read. A failed read is logged and the
// caller goes on with whatever the list holds.
void ensureNotebooksRead() {
    if (NotebooksController::notebookListRead && !NotebooksController::notebookList.empty()) return;
    try {
        NotebooksController::readNotebooks();
    } catch (const std::exception& ex) {
        eng::Log::error(std::string("Cuadernos: ") + ex.what());
    }
}

namespace {
// The card of a folder, or null (logged) when it cannot be read.
std::shared_ptr<Card> readCardOf(const Notebook& notebook, const std::string& folder) {
    try {
        return NotebooksController::readCard(notebook, folder);
    } catch (const std::exception& ex) {
        eng::Log::error(ex.what());
        return nullptr;
    }
}
} // namespace

void SelectorCuadernosControllerScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserLesson = -1;
    ensureNotebooksRead();
    // Stays null when no code matches, which ends start below and makes layOut return at once.
    currentNotebook = nullptr;
    for (auto& nb : NotebooksController::notebookList)
        if (nb->notebookID == gs.currentNotebookCode) {
            currentNotebook = nb;
            break;
        }
    // Emptied together because they refer to each other: a slot's index is also its place's, and a
    // place holds an index into the names.
    placeholderArray.clear();
    laid_.clear();
    names_ = {};
    if (!currentNotebook) {
        eng::Log::error("No se ha encontrado el notebook " + gs.currentNotebookCode);
        return;
    }
    // A title that cannot be had is only logged, so the grid is still built.
    try {
        if (title) title->setText(currentNotebook->getTitleForLanguage(gs.activeUserLanguaje));
    } catch (const std::exception& ex) {
        eng::Log::error(ex.what());
    }
    startStep(createTiles());
}

eng::Step SelectorCuadernosControllerScript::createTiles() {
    // No scrolling while rows are being measured; it comes back after the last card.
    if (manualScrollableArea) manualScrollableArea->enabled = false;
    co_await eng::nextFrame();
    if (!placeholder || !currentNotebook) co_return;
    // Each card's folder and place are kept, and its tile (holding the card) only while in the view.
    try {
        names_.assign(NotebooksController::readableCardFolders(*currentNotebook));
    } catch (const std::exception& ex) {
        eng::Log::error(ex.what());
    }
    // The tile template's own size stands in for a thumbnail that has none, so no row is 0 high.
    tileHeight_ = kRowHeight;
    if (auto* box = placeholder->getComponent<eng::BoxCollider>(); box && box->size.y > 0)
        tileHeight_ = box->size.y * placeholder->localScale().y;
    // The length is measured from the frame's top edge, or from the first row's top edge when
    // there is no frame.
    float frameTop = kFirstY + tileHeight_ / 2;
    if (manualScrollableArea)
        if (auto* frame = manualScrollableArea->gameObject()->getComponent<eng::Collider>())
            frameTop = frame->bounds().max.y;
    int x = kFirstX, i = 1;
    float y = kFirstY, bottom = y;
    for (size_t n = 0; n < names_.size(); ++n) {
        if (!placeholder || !currentNotebook) co_return;
        std::shared_ptr<Card> card = readCardOf(*currentNotebook, std::string(names_[n]));
        // An unreadable card takes no cell: neither x nor i moves, so the next card fills the
        // place without a gap.
        if (!card) continue;
        eng::Vec3 at{float(x), y, -2};
        // Kept in the content's own space, so the place stays right when the content scrolls. The
        // first number is the index into the names, which runs ahead of the tile index once a card
        // has been skipped.
        laid_.push_back({uint32_t(n), tileParent()->inverseTransformPoint(at)});
        bool rowEnd = i % kPerRow == 0;
        eng::Ref<eng::GameObject> tile;
        CardItemController* item = nullptr;
        bool made = false;
        // A tile out of the view is made only where a row ends, for the row's height (its thumbnail's).
        if (NearFrame::reaches(outOfFrame(laid_.back().local)) || rowEnd) {
            tile = makeTile(laid_.size() - 1, card, &at);
            item = tile->getComponent<CardItemController>();
            made = true;
        }
        // Lets go of this function's share before the wait, leaving the card to its tile, if there
        // is one.
        card = nullptr;
        if (item)
            co_await item->itemUpdate();
        else
            co_await eng::nextFrame(); // one card a frame, as a tile's filling takes
        // The reference turns null if the tile is destroyed during the wait. The made flag tells
        // that case, which ends the layout, from a card that never got a tile.
        if ((made && !tile) || !placeholder) co_return;
        if (tile) tile->setActive(true);
        bottom = std::min(bottom, y - tileHeight_ / 2);
        x += kStepX;
        if (rowEnd) {
            x = kFirstX;
            eng::Sprite* thumb = nullptr;
            // A card without an image location is measured by the sprite on the tile itself,
            // others by their thumbnail. Only the last card of a row is measured, and its height
            // sets the step down to the next row.
            if (item && item->notebook && item->notebook->imageLocation.empty())
                thumb = tile->getComponent<eng::Sprite>();
            else if (item && item->cardSprite)
                thumb = item->cardSprite.get();
            float h = thumb ? thumb->untrimmedBounds().size().y : 0;
            y -= h > 0 ? h : tileHeight_;
        }
        // A tile made just for its row's height goes again once measured, leaving an empty slot
        // that layOut can fill later.
        if (tile && !NearFrame::reaches(outOfFrame(laid_.back().local))) {
            eng::engine().destroy(tile.get());
            tile = nullptr;
        }
        // Pushed after the wait, while the place was recorded before it. An update in between
        // therefore sees one slot fewer than places and leaves the tile in progress alone.
        placeholderArray.push_back(tile);
        ++i;
        // As long as the rows laid out, so a grid that fits does not scroll.
        if (manualScrollableArea) manualScrollableArea->contentLength = frameTop - bottom + kBottomMargin;
    }
    if (manualScrollableArea) manualScrollableArea->enabled = true;
}

// Packs all names into one string and notes where each ends: "a1" and "b22" give "a1b22" with ends
// 2 and 5.
void SelectorCuadernosControllerScript::FolderNames::assign(const std::vector<std::string>& names) {
    size_t length = 0;
    for (auto& n : names)
        length += n.size();
    text_.clear();
    text_.reserve(length);
    ends_.clear();
    ends_.reserve(names.size());
    for (auto& n : names)
        ends_.push_back(uint32_t((text_ += n).size()));
}

// A name begins where the one before it ends, the first at 0: with ends 2 and 5, index 1 starts at
// 2 and is 3 long. The index must be below the count, and the view holds only until the next
// assign.
std::string_view SelectorCuadernosControllerScript::FolderNames::operator[](size_t i) const {
    size_t begin = i ? ends_[i - 1] : 0;
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

// Without scrolling content the tiles stay beside the template.
eng::GameObject* SelectorCuadernosControllerScript::tileParent() const {
    return manualScrollableArea && manualScrollableArea->content ? manualScrollableArea->content.get()
                                                                 : placeholder->parent();
}

// The tile of the k-th card laid out, not yet shown: its thumbnail and title come with itemUpdate. The
// first time it is placed at `world` and its place in the content kept; after that it goes back there.
eng::GameObject* SelectorCuadernosControllerScript::makeTile(size_t k, std::shared_ptr<Card> card,
                                                             const eng::Vec3* world) {
    eng::GameObject* tile = eng::engine().clone(*placeholder.get(), placeholder->parent());
    tile->setName("CardTile" + std::to_string(k + 1));
    if (world) tile->setPosition(*world);
    tile->setParent(tileParent(), true);
    // Set after the change of parent because the kept place is in the content's space, whereas a
    // world position can be given before it.
    if (!world) tile->setLocalPosition(laid_[k].local);
    if (auto* item = tile->getComponent<CardItemController>()) {
        item->notebook = std::move(card);
        item->parentNotebook = currentNotebook;
    }
    return tile;
}

// How far the tile lies beyond the frame's top or bottom edge; negative means it overlaps. With a
// frame from 200 to 600 and a tile 100 high centred at 100, the tile's top is at 150, so the
// result is 50.
float SelectorCuadernosControllerScript::outOfFrame(const eng::Vec3& local) const {
    auto* frame =
        manualScrollableArea ? manualScrollableArea->gameObject()->getComponent<eng::Collider>() : nullptr;
    eng::GameObject* content = tileParent();
    // With nothing to scroll each tile counts as just touching the edge.
    if (!frame || !content || content == placeholder->parent()) return 0;
    // Adds the offset directly, which holds as long as the content is neither scaled nor rotated.
    float y = content->position().y + local.y, half = tileHeight_ / 2;
    auto b = frame->bounds();
    return std::max(y - half - b.max.y, b.min.y - (y + half));
}

void SelectorCuadernosControllerScript::update() {
    layOut();
}

// Slots of tiles out of the view are null and not counted.
int SelectorCuadernosControllerScript::builtCount() const {
    return int(
        std::count_if(placeholderArray.begin(), placeholderArray.end(), [](auto& t) { return bool(t); }));
}

void SelectorCuadernosControllerScript::layOut() {
    if (!placeholder || !currentNotebook) return;
    for (size_t k = 0; k < placeholderArray.size(); ++k) {
        auto& slot = placeholderArray[k];
        // Making and letting go are separate tests; a slot that passes neither stays as it is.
        float out = outOfFrame(laid_[k].local);
        if (!slot && NearFrame::reaches(out)) {
            // Cards are held by their tiles only, and read again when a tile is made again.
            std::shared_ptr<Card> card = readCardOf(*currentNotebook, std::string(names_[laid_[k].name]));
            if (!card) continue;
            slot = makeTile(k, std::move(card), nullptr);
            // The step gets its own reference, so emptying the slot later does not disturb it.
            startStep(showTile(slot));
        } else if (slot && NearFrame::letsGo(out, tileHeight_)) {
            eng::engine().destroy(slot.get());
            slot = nullptr;
        }
    }
}

// Shown at once and filled in the same frame (the fill's title and thumbnail are set before its first
// wait), so a tile scrolled into the frame is drawn in the frame it reaches it.
eng::Step SelectorCuadernosControllerScript::showTile(eng::Ref<eng::GameObject> tile) {
    if (!tile) co_return;
    tile->setActive(true);
    if (auto* item = tile->getComponent<CardItemController>()) co_await item->itemUpdate();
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
    // Built on the first call and shared by all instances; it adds to the base class's handlers.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("atras", &SelectorCuadernosControllerScript::atras);
    return t;
}

// The list has to be read first, as createTiles takes its length to centre the row.
void SelectorTrimestreScript::start() {
    ensureNotebooksRead();
    startStep(createTiles());
}

eng::Step SelectorTrimestreScript::createTiles() {
    co_await eng::nextFrame();
    if (!placeholder) co_return;
    // Walked by reference across waits, so the list must not change until the row is done.
    const auto& list = NotebooksController::notebookList;
    // Centres the row on the template: three notebooks start one step to its left, four start one
    // and a half. The cast to int keeps an empty list from wrapping round to a huge number.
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
        // Shown only after its filling has finished, so the tiles appear one after another.
        tile->setActive(true);
        tiles.emplace_back(tile);
        ++i;
    }
}

void SelectorTrimestreScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
}
