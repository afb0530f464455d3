/*
 * Turns a worksheet page's resource list into button data, hands documents to the platform's
 * viewer, and runs the information overlay and the thumbnail selector. The selector measures its
 * layout once in start; after that each update makes or destroys tiles by their distance from the
 * scroll frame. A new tile gets its page number as text first, because both its picture and its
 * tap read the page back from that text. A tap stores the page in GameState and then opens the
 * browser scene. Closing the information overlay tells each browser found, so that it can bring
 * painting back.
 */
#include "menus/WorksheetOverlays.h"

#include "menus/NearFrame.h"
#include "menus/ScreenNames.h"
#include "menus/UnitContent.h"
#include "menus/VisorFichasScript.h"

#include <core/GameState.h>

#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Plist.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/UI.h>
#include <engine/Url.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match at every position and the loop would not
// end, hence the early return.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
} // namespace

namespace {
// Where an "orientacion" entry stands: the index file and the key.
std::string indexKey(int unitNumber, int page) {
    return eng::Files::shown(unit::indexPath(unitNumber)) + ": " + unit::fourDigits(page) + "/orientacion";
}
} // namespace

// On page 12 of a unit, "Ficha_12_Mapa_uno.pdf" becomes label "Mapa uno" with sprite 17, while the
// url is built from the entry as listed.
std::vector<ResourceEntry> resourceEntries(std::string_view orientacion, int page, int unitNumber) {
    std::vector<ResourceEntry> out;
    size_t from = 0;
    // The body runs at least once, so an empty list yields one empty entry, which is logged as
    // having no extension and left out. A trailing comma ends in the same way.
    while (true) {
        size_t comma = orientacion.find(',', from);
        std::string entry(orientacion.substr(from, comma == std::string_view::npos ? comma : comma - from));
        eng::Log::info("auxStr: " + entry);
        size_t dot = entry.find('.');
        if (dot == std::string::npos) {
            eng::Log::warning("Recurso sin extensión: \"" + entry + "\" (" + indexKey(unitNumber, page) +
                              ")");
        } else if (!unit::isBareName(entry)) {
            eng::Log::warning("Recurso no válido: \"" + entry + "\" (" + indexKey(unitNumber, page) + ")");
        } else {
            ResourceEntry r;
            r.entry = entry;
            // The kind is the text between the first and second points, so "plano.pdf.zip" counts
            // as "pdf". Without a second point, npos as the length takes the rest. The comparison
            // is case-sensitive: "PDF" gets sprite 16.
            size_t dot2 = entry.find('.', dot + 1);
            std::string kind = entry.substr(dot + 1, dot2 == std::string::npos ? dot2 : dot2 - dot - 1);
            r.sprite = kind == "pdf" ? 17 : 16;
            // The page prefix has to go before the underscores become blanks, since it contains
            // underscores itself and would no longer match.
            r.label = entry.substr(0, dot);
            replaceAll(r.label, "Ficha_" + unit::twoDigits(page) + "_", "");
            replaceAll(r.label, "_", " ");
            r.url = unit::fichasFileUrl(unitNumber, entry);
            out.push_back(std::move(r));
        }
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return out;
}

std::string openInViewer(const std::string& url) {
    auto address = unit::viewerAddress(url);
    if (!address) {
        eng::Log::error("No se puede abrir " + url);
        return "";
    }
    // The second tap of a double tap would start a second viewer on the same document.
    static std::string lastAddress;
    static const eng::Engine* lastEngine = nullptr;
    static float lastTime = 0;
    const eng::Engine* engine = &eng::engine();
    float now = engine->time();
    // A suppressed tap does not renew the remembered time: for one address, taps at 0, 0.6 and 1.2
    // seconds open it at 0 and at 1.2. The time only means something on the same engine's clock,
    // so another engine, or a clock that has gone back, opens the document anew. The stored engine
    // pointer is compared but not followed.
    if (engine == lastEngine && *address == lastAddress && now >= lastTime && now - lastTime < kReopenDelay) {
        eng::Log::info("Documento ya abierto: " + *address);
        return *address;
    }
    // Noted before the platform is asked, so a failed opening also holds back a repeat within the
    // delay. The address is returned in that case too.
    lastAddress = *address;
    lastEngine = engine;
    lastTime = now;
    if (!eng::Platform::get().openDocument(*address)) eng::Log::warning("No se ha podido abrir " + *address);
    return *address;
}

void ResourcesGoScript::goTo() {
    eng::Log::info(unit::blanksEncoded(url));
    openInViewer(unit::blanksEncoded(url));
}

const eng::HandlerTable& ResourcesGoScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("goTo", &ResourcesGoScript::goTo);
    return t;
}

// The picture is loaded each time the overlay is enabled, so urlInfo must be set before the object
// is activated.
void InfoScreenScript::onEnable() {
    startStep(updateImage());
}

// When the picture does not load, the one already shown stays. The white frame is measured after
// the texture and scale are set, because it follows the drawn bounds: 600 by 400 on screen gives a
// frame of 640 by 440.
eng::Step InfoScreenScript::updateImage() {
    eng::Log::info(urlInfo);
    if (auto tex = unit::loadPicture(urlInfo); tex && placeholder) {
        placeholder->setTexture(tex);
        placeholder->gameObject()->setLocalScale({kScale, kScale, 1});
    }
    if (placeholder && fondoBlanco) {
        eng::Vec2 size = placeholder->bounds().size();
        fondoBlanco->dimensions = {size.x + kFrameMargin, size.y + kFrameMargin};
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return a Step.
    co_return;
}

// The overlay is hidden first, because a browser brings painting back only when it finds neither
// overlay shown.
void InfoScreenScript::close() {
    gameObject()->setActive(false);
    for (auto* browser : eng::engine().findComponents<VisorFichasScript>())
        browser->overlayClosed();
}

void InfoScreenScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "fondoBlanco", fondoBlanco);
}

const eng::HandlerTable& InfoScreenScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("close", &InfoScreenScript::close);
    return t;
}

eng::Step PlaceHolderScripd::showImage() {
    auto page = numero ? unit::parseInt(numero->text()) : std::nullopt;
    if (!page) {
        eng::Log::error("Miniatura sin número de ficha");
        co_return;
    }
    if (!imgen) co_return;
    auto pic = unit::loadPictureForDrawing(unit::thumbnailUrl(GameState::Instance().activeUserUnit, *page),
                                           imgen->gameObject()->localScale().x, kDrawnSize);
    if (pic.texture) imgen->setTexture(pic.texture, pic.pixelsPerUnit, {0, 0});
}

// The page is stored before the scene is opened, so it is already in GameState when the browser
// starts.
void PlaceHolderScripd::goToFicha() {
    auto page = numero ? unit::parseInt(numero->text()) : std::nullopt;
    if (!page) {
        eng::Log::error("Miniatura sin número de ficha");
        return;
    }
    GameState::Instance().activeUserLesson = *page;
    screens::open("VisorFichasScene");
}

void PlaceHolderScripd::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "numero", numero);
    ctx.ref(d, "favorite", favorite);
    ctx.ref(d, "imgen", imgen);
}

// Points the references at the clone's own children. Otherwise each tile would write its number
// and picture into the template.
void PlaceHolderScripd::remap(const eng::CloneMap& map) {
    eng::remapRef(numero, map);
    eng::remapRef(favorite, map);
    eng::remapRef(imgen, map);
}

const eng::HandlerTable& PlaceHolderScripd::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("goToFicha", &PlaceHolderScripd::goToFicha);
    return t;
}

void FichasSelectorScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserLesson = -1;
    if (!placeholder) return;
    pages = unit::readWorksheetIndex(gs.activeUserUnit).pages;
    thumbnails.assign(size_t(pages), {});
    if (auto* box = placeholder->getComponent<eng::BoxCollider>()) above_ = box->size.y / 2;
    // Rounds up to whole rows: 9 pages give (9 + 3) / 4 = 3 rows, and 0 pages give 0.
    int rows = (pages + kPerRow - 1) / kPerRow;
    eng::GameObject* content = scroll ? scroll->content.get() : nullptr;
    auto* frame = scroll ? scroll->gameObject()->getComponent<eng::Collider>() : nullptr;
    if (!content || !frame) {
        // Without a scroll area every thumbnail is made at once, where the template stands.
        first_ = placeholder->localPosition();
        // A frame as tall as the float range makes the distance in layOut hugely negative for each
        // row, so all of them count as inside.
        frameTop_ = std::numeric_limits<float>::max();
        frameBottom_ = -frameTop_;
    } else {
        // Kept relative to the content, which moves while scrolling; layOut adds the content's
        // current position again.
        first_ = placeholder->position() - content->position();
        frameTop_ = frame->bounds().max.y;
        frameBottom_ = frame->bounds().min.y;
        // With the template at y 500 and 3 rows, the lowest point is 500 - 400 - 120 = -20; a
        // frame top of 600 then gives a content length of 620. The max keeps one row's height when
        // there are no pages.
        float lowest = placeholder->position().y - kStepY * float(std::max(rows - 1, 0)) - kBelowMiddle;
        scroll->contentLength = frameTop_ - lowest;
    }
    layOut();
}

void FichasSelectorScript::update() {
    layOut();
}

int FichasSelectorScript::builtCount() const {
    return int(std::count_if(thumbnails.begin(), thumbnails.end(), [](auto& t) { return bool(t); }));
}

void FichasSelectorScript::layOut() {
    if (!placeholder) return;
    eng::GameObject* content = scroll ? scroll->content.get() : nullptr;
    float top = content ? content->position().y + first_.y : first_.y; // the first row's middle now
    for (int row = 0; row * kPerRow < pages; ++row) {
        float y = top - kStepY * float(row);
        // How far the row lies beyond the nearer frame edge, negative while it overlaps the frame.
        // With the frame top at 600 and 81 above the middle, a row at y 700 is 700 - 81 - 600 = 19
        // outside.
        float out = std::max(y - above_ - frameTop_, frameBottom_ - (y + kBelowMiddle));
        for (int p = row * kPerRow + 1; p <= std::min(pages, (row + 1) * kPerRow); ++p) {
            auto& slot = thumbnails[size_t(p - 1)];
            if (!slot && NearFrame::makes(out, kStepY)) {
                slot = makeThumbnail(p);
            } else if (slot && NearFrame::letsGo(out, kStepY)) {
                eng::engine().destroy(slot.get());
                // The slot must be emptied along with the tile, since an empty slot is what allows
                // the tile to be made again and what builtCount leaves out.
                slot.reset();
            }
        }
    }
}

eng::GameObject* FichasSelectorScript::makeThumbnail(int p) {
    eng::GameObject* parent = scroll && scroll->content ? scroll->content.get() : placeholder->parent();
    eng::GameObject* tile = eng::engine().clone(*placeholder.get(), parent);
    tile->setName("Ficha" + std::to_string(p));
    // Pages count from 1, filling rows from the left: page 6 gets column 1 and row 1, so it stands
    // 230 right of and 200 below page 1.
    int col = (p - 1) % kPerRow, row = (p - 1) / kPerRow;
    tile->setLocalPosition({first_.x + kStepX * float(col), first_.y - kStepY * float(row), first_.z});
    auto* thumb = tile->getComponent<PlaceHolderScripd>();
    // Set before showImage starts, which reads the page from this text.
    if (thumb && thumb->numero) thumb->numero->setText(std::to_string(p));
    tile->setActive(true);
    if (thumb) thumb->startStep(thumb->showImage());
    return tile;
}

void FichasSelectorScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "scroll", scroll);
}
