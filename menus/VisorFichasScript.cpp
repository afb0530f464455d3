/*
 * Shows a unit's worksheets page by page and opens what belongs to the current one: its back,
 * info, resources, adaptation, tracing sheet and interactive card. start reads the page index, and
 * after that the current page number drives everything: a page button changes it, showImage sets
 * the link buttons from the index entry, and loadPageImage puts up the picture. Neighbouring pages
 * can be decoded ahead into held_, so a turn first looks there and otherwise decodes on the spot.
 * The page number is mirrored in GameState, from which the favourite mark is read. An open info or
 * resources overlay blocks turning and stops the painter until both are closed.
 */
#include "menus/VisorFichasScript.h"

#include "menus/CardSceneTable.h"
#include "menus/ScreenNames.h"
#include "menus/SelectorCuadernosControllerScript.h"
#include "menus/UnitContent.h"
#include "menus/WorksheetOverlays.h"

#include <core/DBManager.h>
#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <core/Utilities.h>

#include <engine/Command.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Prefetch.h>
#include <engine/Render.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/UI.h>
#include <engine/Url.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The sprite and the UI item are handled independently, so a button with just one of them still
// gets that half of the change.
void setButtonState(eng::GameObject* button, bool enabled, float alpha) {
    if (!button) return;
    if (auto* s = button->getComponent<eng::Sprite>()) s->color = {1, 1, 1, alpha};
    if (auto* ui = button->getComponent<eng::UIItem>()) ui->enabled = enabled;
}

void setSpriteNumber(eng::GameObject* o, int id) {
    if (!o) return;
    if (auto* s = o->getComponent<eng::Sprite>()) s->setSprite(id);
}

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->activeSelf();
}
} // namespace

// Order matters here: the index gives the page count, the count bounds the page number, and the
// bounded number goes into GameState before refreshFavorite looks it up.
void VisorFichasScript::start() {
    paletaOut = true;
    anverso = true;
    auto& gs = GameState::Instance();
    auto index = unit::readWorksheetIndex(gs.activeUserUnit);
    hsPlist = std::move(index.plist);
    maxPagesFichas = index.pages;
    if (name) name->setText(Utilities::getTitle());
    if (maxPagesFichas < 1) {
        // Nothing to browse: no page, no page buttons.
        setActive(atrasButton, false);
        setActive(adelanteButton, false);
        if (fichaNum) fichaNum->setText("");
        return;
    }
    // std::clamp needs its lower bound not above the upper one, which the early return for an
    // empty unit guarantees. With 10 pages, a stored lesson of 12 opens page 10 and 0 opens page
    // 1.
    indexFichas = std::clamp(gs.activeUserLesson, 1, maxPagesFichas);
    gs.activeUserLesson = indexFichas;
    refreshFavorite();
    // Both conditions hold for a unit of one page, which then shows neither button.
    if (indexFichas <= 1) setActive(atrasButton, false);
    if (indexFichas == maxPagesFichas) setActive(adelanteButton, false);
    startStep(showImage());
    if (fichaNum) fichaNum->setText("FICHA " + std::to_string(indexFichas));
}

// Looks up one text of the current page, keyed by four digits: page 7 is under "0007". An empty
// result stands for a missing index, page or key, and callers treat it as "no such resource"; a
// missing page or key is also logged, a missing index was logged when start tried to read it.
std::string VisorFichasScript::pageEntry(const std::string& key) const {
    if (!hsPlist) return "";
    std::string page = unit::fourDigits(indexFichas);
    const auto* d = hsPlist->find(page);
    std::string file = eng::Files::shown(hsPlist->source());
    if (!d || !d->isDict()) {
        eng::Log::warning("Falta la ficha " + page + " en el índice (" + file + ")");
        return "";
    }
    const auto* v = d->asDict().find(key);
    if (!v || !v->isString()) {
        eng::Log::warning("Falta " + key + " en la ficha " + page + " (" + file + ")");
        return "";
    }
    return v->asString();
}

void VisorFichasScript::paintCommand(const std::string& command) {
    if (painter) eng::sendCommand(painter.get(), command);
}

void VisorFichasScript::cleanPaintingTool() {
    if (controllerPintar) eng::sendCommand(controllerPintar.get(), "Click_Clear");
}

namespace {
// What fixes the size a page is drawn at: the screen's pixels per world unit and its output size.
std::array<float, 3> screenFit() {
    auto* r = eng::engine().system<eng::RenderSystem>();
    if (!r) return {};
    // Subtracting two projected points one unit apart cancels the camera's offset and leaves
    // pixels per unit. Without a renderer the result is all zeros, which drawnSize answers with
    // nullopt.
    return {r->worldToScreen({1, 0}).x - r->worldToScreen({0, 0}).x, float(r->outputWidth()),
            float(r->outputHeight())};
}

// The page's size in output pixels when drawn at `scale` (never more than the screen has, nor than its
// own); nullopt when it cannot be drawn smaller than it is.
std::optional<std::pair<int, int>> drawnSize(const eng::Texture::Header& header, float scale,
                                             const std::array<float, 3>& fit) {
    if (fit[0] <= 0) return std::nullopt;
    // Never more pixels than the screen has: what lies beyond it is not seen.
    double k = double(scale * fit[0]);
    // One factor serves both sides, so the page keeps its proportions. A 1600x1200 page at factor
    // 1.2 on a 1920x1080 output takes the least of 1.2, 1.2 and 0.9, and is drawn at 1440x1080.
    if (fit[1] > 0 && fit[2] > 0)
        k = std::min({k, double(fit[1]) / double(header.width), double(fit[2]) / double(header.height)});
    int w = int(std::lround(double(header.width) * k)), h = int(std::lround(double(header.height) * k));
    // A size above the page's own is refused rather than enlarged, and so is one that rounds to
    // zero; the caller then decodes the page in full.
    if (w >= 1 && h >= 1 && w <= header.width && h <= header.height) return std::pair{w, h};
    return std::nullopt;
}

// The page decoded straight to the size it is drawn in output pixels, so that the renderer copies it as it
// is rather than scaling it on the turn; `ppu` is the texture's pixels per world unit that keeps its size on
// the screen. A page of the size of `shown` (the page on show, held by nothing else) is decoded into it.
std::shared_ptr<eng::Texture> pageAtDrawnSize(const std::string& url, float scale, float& ppu,
                                              const std::shared_ptr<eng::Texture>& shown) {
    ppu = 1;
    auto request = eng::fetch(url);
    if (!request->error.empty()) {
        eng::Log::warning("URL ERROR*********" + request->error);
        return nullptr;
    }
    eng::Texture::Source named(eng::Files::shown(url));
    // Each step may fail without a warning, as the full decode below still gets its turn, with ppu
    // left at 1.
    if (auto header = eng::Texture::readHeader(request->bytes()))
        if (auto size = drawnSize(*header, scale, screenFit()))
            if (auto tex = eng::Texture::decodeAt(request->bytes(), size->first, size->second, shown)) {
                // The smaller texture needs fewer pixels per unit to cover the same area: 1440
                // pixels for a 1600-pixel page give 0.9, and 1440 / 0.9 is 1600 again.
                ppu = float(size->first) / float(header->width);
                return tex;
            }
    auto tex = request->texture();
    if (!tex) eng::Log::warning("imagen vacia: " + eng::Files::shown(url));
    return tex;
}
} // namespace

// Offers the texture on show as the target for the next page's pixels. It is passed on by both
// ways of getting a page, heldPageTexture and the direct decode in loadPageImage.
std::shared_ptr<eng::Texture> VisorFichasScript::shownPageToReuse() const {
    // The screen and its page sprite hold the page on show; nobody else may see it change.
    bool own = spriteData && placeholder && placeholder->runtimeTexture() == spriteData &&
               spriteData.use_count() == 2;
    return own ? spriteData : nullptr;
}

std::shared_ptr<eng::Texture> VisorFichasScript::heldPageTexture(const std::string& url, float& ppu) {
    auto held = std::find_if(held_.begin(), held_.end(), [&](const HeldPage& p) { return p.url == url; });
    // A page held for another screen fit has the wrong pixel size, so it counts as not held and
    // the caller decodes afresh.
    if (held == held_.end() || held->fit != screenFit()) return nullptr;
    // The decode may still be under way; its result is asked for after the wait. If there is none,
    // nullptr sends loadPageImage to the direct decode, which logs its own failure.
    held->decode->wait();
    auto source = held->decode->source(eng::Files::shown(url));
    if (!source) return nullptr;
    eng::Texture::Source named(eng::Files::shown(url));
    ppu = held->ppu;
    return eng::Texture::opaqueSourced(held->decode->width(), held->decode->height(), std::move(source),
                                       shownPageToReuse());
}

// Runs after a page was put up and brings held_ in line with the current position. The page number
// is read after the frame's wait, so a turn made in between is taken into account.
eng::Step VisorFichasScript::decodeNeighbours() {
    co_await eng::nextFrame();
    if (maxPagesFichas < 1) co_return;
    int u = GameState::Instance().activeUserUnit;
    // The current front comes first and is kept but not decoded, as the loop below starts at 1. On
    // page 4 of 10 the list is 4, 5, 3: pages 5 and 3 are decoded if needed, and everything else
    // held is dropped. Keeping the front also spares its entry while the back is on show.
    std::vector<std::string> keep{unit::frontUrl(u, indexFichas)};
    if (indexFichas < maxPagesFichas) keep.push_back(unit::frontUrl(u, indexFichas + 1));
    if (indexFichas > 1) keep.push_back(unit::frontUrl(u, indexFichas - 1));
    std::erase_if(
        held_, [&](const HeldPage& p) { return std::find(keep.begin(), keep.end(), p.url) == keep.end(); });
    auto fit = screenFit();
    for (size_t i = 1; i < keep.size(); ++i) {
        const std::string& url = keep[i];
        if (std::any_of(held_.begin(), held_.end(),
                        [&](const HeldPage& p) { return p.url == url && p.fit == fit; }))
            continue;
        // What is left under this address was made for another screen fit, and would otherwise be
        // found first by heldPageTexture, which searches by address.
        std::erase_if(held_, [&](const HeldPage& p) { return p.url == url; });
        // A page that cannot be decoded ahead is decoded, and warned about, when it is turned to.
        auto request = eng::fetch(url);
        if (!request->error.empty()) continue;
        auto header = eng::Texture::readHeader(request->bytes());
        // strcmp gives 0 for equal text, so other picture types, and pages with a side over the
        // limit, are left for the turn itself.
        if (!header || std::strcmp(header->type, "JPG") != 0 || header->width > eng::Texture::kMaxSide ||
            header->height > eng::Texture::kMaxSide)
            continue;
        // The scale must be the one loadPageImage draws with, or the held page would have the
        // wrong size.
        auto size = drawnSize(*header, kPageScale, fit);
        if (!size) continue;
        held_.push_back({url, eng::DecodeAhead::start(request->bytes(), size->first, size->second),
                         float(size->first) / float(header->width), fit});
    }
}

// The address is taken by value so that the coroutine owns its copy. A held page is tried first,
// then a direct decode; if both fail, the picture on show stays.
eng::Step VisorFichasScript::loadPageImage(std::string url) {
    float ppu = 1;
    // With decoding ahead switched off, emptying the list makes the lookup below miss.
    if (!decodeAhead) held_.clear();
    auto tex = heldPageTexture(url, ppu);
    if (!tex) {
        tex = pageAtDrawnSize(url, kPageScale, ppu, shownPageToReuse());
    }
    if (tex) {
        // The field and the sprite both take the texture; shownPageToReuse counts on exactly these
        // two owners at the next turn.
        spriteData = tex;
        if (placeholder) {
            placeholder->setTexture(tex, ppu);
            placeholder->gameObject()->setLocalScale({kPageScale, kPageScale, 1});
        }
    }
    // Started after the page is set, whether or not it loaded and for a back as well as a front.
    if (decodeAhead) startStep(decodeNeighbours());
    co_return;
}

// Pages decoded ahead are dropped while the viewer is off; the next page load can fill the list
// again.
void VisorFichasScript::onDisable() {
    held_.clear();
}

void VisorFichasScript::onDestroy() {
    held_.clear();
}

// Sets up everything that depends on the page number, then loads the front. It serves the first
// page, each turn and the flip from back to front.
eng::Step VisorFichasScript::showImage() {
    cleanPaintingTool();
    // A page without the entry gets a disabled button at half opacity. The lambda captures by
    // reference and is used up before the co_await.
    auto link = [&](const eng::Ref<eng::GameObject>& button, const char* key) {
        bool has = !pageEntry(key).empty();
        setButtonState(button.get(), has, has ? 1.f : 0.5f);
    };
    // The key is spelled as goInteractiva looks it up; both have to match the index file.
    link(interactivaBtn, "ActividadInteractica");
    link(adaptacionCirriular, "adaptacion");
    link(orientacion, "orientacion");
    link(trazo, "trazo");
    int u = GameState::Instance().activeUserUnit;
    // The flip button depends on the back picture being on disk, not on the index.
    if (eng::Files::exists(unit::backPath(u, indexFichas))) {
        setButtonState(reversoImage.get(), true, 1);
        setSpriteNumber(reversoImage.get(), kFlipFrontSprite);
    } else {
        setButtonState(reversoImage.get(), false, 0.3f);
    }
    // Set before the load, so that the next flip goes to the back.
    anverso = true;
    co_await loadPageImage(unit::frontUrl(u, indexFichas));
}

// The page number is changed before showImage starts, since that step reads it for the links and
// the address. On page 9 of 10 this loads page 10 and hides the button; at the end nothing is
// loaded, but buttons, label and favourite are still brought up to date.
void VisorFichasScript::adelante() {
    if (overlayShown() || maxPagesFichas < 1) return;
    if (indexFichas < maxPagesFichas) {
        cleanPaintingTool();
        ++indexFichas;
        startStep(showImage());
    }
    if (indexFichas >= maxPagesFichas) setActive(adelanteButton, false);
    setActive(atrasButton, true);
    if (fichaNum) fichaNum->setText("FICHA " + std::to_string(indexFichas));
    // Must come before refreshFavorite, which looks up the lesson in GameState.
    GameState::Instance().activeUserLesson = indexFichas;
    refreshFavorite();
}

// The mirror of adelante: from page 2 it loads page 1 and hides its own button, and the forward
// button comes back.
void VisorFichasScript::atras() {
    if (overlayShown() || maxPagesFichas < 1) return;
    if (indexFichas >= 2) {
        cleanPaintingTool();
        --indexFichas;
        startStep(showImage());
    }
    if (indexFichas <= 1) setActive(atrasButton, false);
    setActive(adelanteButton, true);
    if (fichaNum) fichaNum->setText("FICHA " + std::to_string(indexFichas));
    GameState::Instance().activeUserLesson = indexFichas;
    refreshFavorite();
}

eng::Step VisorFichasScript::showReverso() {
    cleanPaintingTool();
    auto& e = eng::engine();
    // The loop ends when no sticker is found, so each must be gone before the next search; with a
    // deferred destroy, find would return the same one again. Stickers go even if the page has no
    // back.
    while (auto* sticker = e.find("SrikerPrefabFicha(Clone)"))
        e.destroyImmediate(sticker);
    if (maxPagesFichas < 1) co_return;
    int u = GameState::Instance().activeUserUnit;
    if (!eng::Files::exists(unit::backPath(u, indexFichas))) co_return;
    // The front branch switches flag and button picture itself; the other way leaves both to
    // showImage.
    if (anverso) {
        anverso = false;
        setSpriteNumber(reversoImage.get(), kFlipBackSprite);
        co_await loadPageImage(unit::backUrl(u, indexFichas));
    } else {
        startStep(showImage());
    }
    co_await eng::nextFrame();
}

// The entry must be a whole number, as it becomes the index stored in GameState before the tracing
// screen opens. An empty or non-numeric entry is logged and the viewer stays.
void VisorFichasScript::goToTrazo() {
    std::string sheet = pageEntry("trazo");
    auto n = unit::parseInt(sheet);
    if (!n) {
        eng::Log::warning("Trazo no válido en la ficha " + std::to_string(indexFichas) + ": \"" + sheet +
                          "\" (" + eng::Files::shown(unit::indexPath(GameState::Instance().activeUserUnit)) +
                          ": " + unit::fourDigits(indexFichas) + "/trazo)");
        return;
    }
    GameState::Instance().activeUserAuxiliarIndex = *n;
    screens::open("TrazoViewer");
}

void VisorFichasScript::iniciaInteractiva() {
    ensureNotebooksRead();
    // Cleared first, so that a failed search does not leave a notebook from an earlier call
    // selected.
    notebookSelected = nullptr;
    for (auto& nb : NotebooksController::notebookList)
        if (nb->notebookID == "C00001") {
            notebookSelected = nb;
            break;
        }
    if (notebookSelected)
        GameState::Instance().currentNotebookCode = notebookSelected->notebookID;
    else
        eng::Log::error("No se ha encontrado el notebook C00001");
}

void VisorFichasScript::goInteractiva() {
    std::string id = pageEntry("ActividadInteractica");
    eng::Log::info(id);
    // Has to run before loadCard, which searches the cards of the notebook selected here.
    iniciaInteractiva();
    startStep(loadCard(id));
}

// Three cards have scenes of their own and open without a lookup. The others are found by folder
// name in the selected notebook, and the card's type chooses the scene.
eng::Step VisorFichasScript::loadCard(std::string ficha) {
    if (ficha == "C00001F05" || ficha == "C00001F07") {
        co_await loadCardFromFadeScene("TrazoInteractivoViewer");
        co_return;
    }
    if (ficha == "C00001F11") {
        co_await loadCardFromFadeScene("MisImagenesActivityViewer");
        co_return;
    }
    notebook = nullptr;
    if (notebookSelected) {
        try {
            // The search does not stop at a match, so of several cards with the same folder name
            // the last one is opened.
            for (auto& c : NotebooksController::notebooksInWorkbooks(*notebookSelected))
                if (c->folderName == ficha) {
                    notebook = c;
                    eng::Log::info("notebook: " + c->folderName);
                }
        } catch (const std::exception& ex) {
            eng::Log::error(ex.what());
        }
    }
    if (!notebook) {
        eng::Log::warning("No hay ficha interactiva " + ficha + " en el cuaderno C00001");
        co_return;
    }
    // The card is stored before its scene is opened.
    GameState::Instance().currentCard = notebook;
    co_await CardSceneTable::openCard(notebook->type);
}

eng::Step VisorFichasScript::loadCardFromFadeScene(std::string sceneName) {
    co_await CardSceneTable::openAfterFrame(std::move(sceneName));
}

void VisorFichasScript::atrasFicha() {
    screens::open("FichasSelector");
}

// This method and the next two change just the button's picture; no command goes to the painter
// from here.
void VisorFichasScript::Click_btnEraser() {
    setSpriteNumber(rubberButton.get(), kRubberEraser);
}
void VisorFichasScript::limpiaTool() {
    setSpriteNumber(rubberButton.get(), kRubberCleared);
}
void VisorFichasScript::mostrarPaleta() {
    setSpriteNumber(rubberButton.get(), kRubberPalette);
}

bool VisorFichasScript::overlayShown() const {
    return shown(recursosScene) || shown(infoScreen);
}

// To be called after an overlay was switched off. Drawing resumes if the other one is hidden too,
// so closing one overlay over another keeps the painter stopped.
void VisorFichasScript::overlayClosed() {
    if (!overlayShown()) paintCommand("canDrawDrawing");
}

void VisorFichasScript::toogleInfoScreen() {
    if (!infoScreen) return;
    if (infoScreen->activeSelf()) {
        infoScreen->setActive(false);
        overlayClosed();
        return;
    }
    // The address of the current page is handed over before the screen is activated.
    if (auto* info = infoScreen->getComponent<InfoScreenScript>())
        info->urlInfo = unit::infoUrl(GameState::Instance().activeUserUnit, indexFichas);
    paintCommand("stopDrawing");
    infoScreen->setActive(true);
}

void VisorFichasScript::showRecursosScene() {
    if (!recursosScene) return;
    if (recursosScene->activeSelf()) {
        recursosScene->setActive(false);
        overlayClosed();
        return;
    }
    paintCommand("stopDrawing");
    // Every button is hidden first, since this page may have fewer resources than the one shown
    // before.
    for (auto& b : botonesRecursos)
        setActive(b, false);
    int u = GameState::Instance().activeUserUnit;
    auto entries = resourceEntries(pageEntry("orientacion"), indexFichas, u);
    size_t shownCount = 0;
    for (auto& r : entries) {
        // Entries beyond the buttons are logged one by one: with four buttons and six entries, the
        // last two are reported.
        if (shownCount >= botonesRecursos.size()) {
            eng::Log::warning("Recurso sin botón: " + r.entry);
            continue;
        }
        // The slot counts as used even if its reference is empty, so that entry is skipped rather
        // than moved to the next button.
        eng::GameObject* button = botonesRecursos[shownCount++].get();
        if (!button) continue;
        setSpriteNumber(button, r.sprite);
        if (auto* label = button->getComponentInChildren<eng::TextMesh>(true)) label->setText(r.label);
        if (auto* go = button->getComponent<ResourcesGoScript>()) go->url = r.url;
        button->setActive(true);
    }
    recursosScene->setActive(true);
}

void VisorFichasScript::showAdaptacion() {
    std::string file = pageEntry("adaptacion");
    // The name is appended to the unit's "fichas" folder, so folder parts or ".." in it would lead
    // elsewhere.
    if (!unit::isBareName(file)) {
        eng::Log::warning("Adaptación no válida: \"" + file + "\" (" +
                          eng::Files::shown(unit::indexPath(GameState::Instance().activeUserUnit)) + ": " +
                          unit::fourDigits(indexFichas) + "/adaptacion)");
        return;
    }
    std::string url = unit::fichasFileUrl(GameState::Instance().activeUserUnit, file);
    eng::Log::info(url);
    // Encoded at the last step, so the log line above shows the name as it stands in the index.
    openInViewer(unit::blanksEncoded(url));
}

// Asks the database about the lesson in GameState. If the query throws, the error is logged and
// the page is shown as not a favourite.
void VisorFichasScript::refreshFavorite() {
    auto& gs = GameState::Instance();
    bool fav = false;
    try {
        DBManager db;
        fav = db.GetFavoritesLessons(gs.activeUserAge, gs.activeUserTrimestre, gs.activeUserUnit,
                                     gs.activeUserLesson);
    } catch (const std::exception& ex) {
        eng::Log::error(std::string("Favoritos: ") + ex.what());
    }
    setSpriteNumber(favorito.get(), fav ? kFavSprite : kNoFavSprite);
}

void VisorFichasScript::toogleFav() {
    auto& gs = GameState::Instance();
    try {
        DBManager db;
        db.ToggleAsFavoriteLesson(gs.activeUserAge, gs.activeUserTrimestre, gs.activeUserUnit,
                                  gs.activeUserLesson);
    } catch (const std::exception& ex) {
        eng::Log::error(std::string("Favoritos: ") + ex.what());
    }
    // Reads the state back instead of flipping the picture, so the mark follows what the database
    // holds even when the toggle failed.
    refreshFavorite();
}

// The keys are the names under which the scene data stores the references, so renaming one here
// breaks its link. The code above checks most references before use, as a scene may leave them
// empty.
void VisorFichasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "name", name);
    ctx.ref(d, "fichaNum", fichaNum);
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "atrasButton", atrasButton);
    ctx.ref(d, "painter", painter);
    ctx.ref(d, "adelanteButton", adelanteButton);
    ctx.ref(d, "paleta", paleta);
    ctx.ref(d, "favorito", favorito);
    ctx.ref(d, "reversoImage", reversoImage);
    ctx.ref(d, "controllerPintar", controllerPintar);
    ctx.refs(d, "botonesRecursos", botonesRecursos);
    ctx.ref(d, "orientacion", orientacion);
    ctx.ref(d, "trazo", trazo);
    ctx.ref(d, "adaptacionCirriular", adaptacionCirriular);
    ctx.ref(d, "recursosScene", recursosScene);
    ctx.ref(d, "interactivaBtn", interactivaBtn);
    ctx.ref(d, "fichaTools", fichaTools);
    ctx.ref(d, "rubberButton", rubberButton);
    ctx.ref(d, "infoScreen", infoScreen);
}

const eng::HandlerTable& VisorFichasScript::handlers() const {
    using S = VisorFichasScript;
    // Built once, on the first call, on top of the base class's table. A method that is to be
    // reached by name needs its entry here.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("adelante", &S::adelante)
                              .on("atras", &S::atras)
                              .on("showReverso", &S::showReverso)
                              .on("goToTrazo", &S::goToTrazo)
                              .on("goInteractiva", &S::goInteractiva)
                              .on("atrasFicha", &S::atrasFicha)
                              .on("Click_btnEraser", &S::Click_btnEraser)
                              .on("limpiaTool", &S::limpiaTool)
                              .on("mostrarPaleta", &S::mostrarPaleta)
                              .on("toogleInfoScreen", &S::toogleInfoScreen)
                              .on("showRecursosScene", &S::showRecursosScene)
                              .on("showAdaptacion", &S::showAdaptacion)
                              .on("toogleFav", &S::toogleFav);
    return t;
}
