/*
 * Turns a card's settings and each page's default cell into the cells of the word games. The load
 * functions copy values from the plist root; the create functions instantiate a template, give
 * each cell its picture, collider and own ElementCelda, and hang it under its page.
 * createCellPrefabsWordsearch() takes its count from numCells, so loadCardWordsearch(), which
 * works it out, goes first, while loadCardMemory() needs cells that already exist. Numbers out of
 * range and missing templates or default cells throw ContentError; a missing picture is only
 * logged.
 */
#include "activities/words/GridLoaders.h"

#include "activities/words/CeldaMemoryScript.h"
#include "activities/words/CeldaScript.h"

#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/ContentError.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Atlas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace gridloaders {
namespace {

const eng::plist::Dict* root(ViewerController& vc) {
    return vc.plist.get();
}

// Integer keys of the card's root: a key present sets its field, an absent one leaves it. A value
// outside the key's range is a format error of that key.
struct IntKey {
    const char* key;
    // A pointer to a member, so one table row can name the Card field it fills; rows without
    // limits take 0 to kMaxGridSide.
    int Card::*field;
    int min = 0, max = kMaxGridSide;
};

int wholeInRange(const eng::plist::Value& v, int min, int max) {
    // Tested as 64 bits before the cast, so a huge number is refused instead of wrapping into the
    // range.
    std::int64_t n = v.asInt();
    if (n < min || n > max)
        throw ContentError(v.source(), v.key(),
                           std::to_string(n) + " is outside " + std::to_string(min) + " to " +
                               std::to_string(max));
    return int(n);
}

// Without a plist or a card nothing is read. The keys are taken in order, so when one throws,
// those before it are already set.
void readIntKeys(ViewerController& vc, std::initializer_list<IntKey> keys) {
    auto* r = root(vc);
    if (!r || !vc.card) return;
    for (auto& k : keys)
        if (auto* v = r->find(k.key)) (*vc.card).*k.field = wholeInRange(*v, k.min, k.max);
}

void readMuestraTexto(ViewerController& vc) {
    auto* r = root(vc);
    if (!r || !vc.card) return;
    auto* v = r->find("muestraTexto");
    // Unlike the number keys, a missing key is not left alone: it sets true.
    vc.card->muestraTexto = v ? v->asBool() : true;
}

std::string cardFile(const ViewerController& vc) {
    return vc.plist ? vc.plist->source() : std::string("?");
}

std::string pageOf(const ViewerController& vc, const Page& page) {
    return cardFile(vc) + ", pagina " + std::to_string(page.numPage);
}

const ElementCelda& defaultCellOf(const ViewerController& vc, const Page& page) {
    if (!page.elementCellDefault)
        throw ContentError(pageOf(vc, page), "CellElements", "the page has no default cell");
    return *page.elementCellDefault;
}

// Sets a cell's look; a picture the atlas lacks is logged once a page (`first`), with card and page.
void cellLook(const ViewerController& vc, const Page& page, eng::GameObject* cell, const char* child,
              const std::string& imageName, bool first, const char* what) {
    if (!setCellLook(cell, child, vc.spriteCollectionData, imageName) && first)
        TavrinDebug::Log(TavrinDebug::LOGWARNING,
                         std::string(what) + " -> : \"" + imageName + "\" (" + pageOf(vc, page) + ")");
}

} // namespace

// False covers an empty name, a missing child or sprite and a picture that the atlas lacks; in
// each case the sprite is untouched. Names are looked up without their extension.
bool setCellLook(eng::GameObject* cell, const char* child, const std::shared_ptr<eng::SpriteAtlas>& atlas,
                 const std::string& imageName) {
    if (imageName.empty()) return false;
    auto* o = cell->findChild(child);
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    if (!s) return false;
    // A picture the card atlas lacks leaves the template's own look, and so its size.
    const std::string name = UtilitiesViewers::stringWithoutExtension(imageName);
    if (!atlas || atlas->find(name) < 0) return false;
    s->setAtlas(atlas);
    s->setSprite(name);
    s->sortingOrder = 2;
    return true;
}

void fitColliderToSprite(eng::GameObject* cell) {
    auto* o = cell->findChild("sprBackgroundUnSelected");
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    auto* box = cell->getComponent<eng::BoxCollider>();
    if (!s || !box) return;
    // Local size: the cell may already stand scaled under its page.
    eng::Vec3 scale = cell->lossyScale();
    // The bounds are scaled and the collider's size is not, hence the division: a sprite 120 wide
    // in a cell scaled by 0.5 needs a box 240 wide. A scale of 0 uses the plain size to avoid
    // dividing by zero.
    eng::Vec2 size = s->bounds().size();
    if (size.x <= 0 || size.y <= 0) return; // no picture: the template's size stays
    box->size = {scale.x != 0 ? size.x / scale.x : size.x, scale.y != 0 ? size.y / scale.y : size.y};
    box->center = {};
}

// Each cell gets its own copy, so marking one does not touch the page's default cell or its
// neighbours. hasSolutionLetter starts false and the substitution picture comes along only on
// request.
std::shared_ptr<ElementCelda> copyCell(const ElementCelda& d, bool withSubstitution) {
    auto c = std::make_shared<ElementCelda>();
    c->hasSolutionLetter = false;
    c->containerId = d.containerId;
    c->imageName = d.imageName;
    c->result = d.result;
    c->posInitialX = d.posInitialX;
    c->posInitialY = d.posInitialY;
    c->posInitialZ = d.posInitialZ;
    if (withSubstitution) c->imageSustitucionName = d.imageSustitucionName;
    return c;
}

void loadCardWordsearch(ViewerController& vc) {
    readMuestraTexto(vc);
    readIntKeys(vc, {{"numColumnas", &Card::numColumnas},
                     {"numFilas", &Card::numFilas},
                     {"increment", &Card::increment, -kMaxSpacing, kMaxSpacing},
                     {"txtWordsToResolve", &Card::numWords, 0, kMaxWords}});
    // Worked out after the keys are read, from the fields as they then stand: 10 rows by 8 columns
    // give 80 cells, and an absent key keeps the earlier value.
    if (vc.card) vc.card->numCells = vc.card->numFilas * vc.card->numColumnas;
}

void loadCardCrucigrama(ViewerController& vc) {
    readMuestraTexto(vc);
}

void createCellPrefabsWordsearch(ViewerController& vc) {
    auto& e = eng::engine();
    int n = vc.card ? vc.card->numCells : 0;
    for (auto& page : vc.listPages) {
        page->listCellsPrefabs.clear();
        if (n <= 0) continue;
        // Asked for after the count test, so a page without a default cell fails only when cells
        // are wanted.
        const ElementCelda& d = defaultCellOf(vc, *page);
        for (int i = 0; i < n; ++i) {
            auto* cell = e.instantiate(kCeldaSopaPrefab);
            if (!cell) throw ContentError(kCeldaSopaPrefab, "template", "missing");
            cellLook(vc, *page, cell, "sprBackgroundUnSelected", d.imageName, i == 0, "FALTA IMAGEN");
            cellLook(vc, *page, cell, "sprBackgroundSelected", d.imageSustitucionName, i == 0,
                     "FALTA IMAGEN DE SUSTITUCION");
            fitColliderToSprite(cell);
            if (auto* cs = cell->getComponent<CeldaScript>()) cs->elementCelda = copyCell(d, true);
            cell->setParent(page->pageContainer.get(), false);
            cell->setActive(true);
            page->listCellsPrefabs.emplace_back(cell);
        }
    }
}

void createCellPrefabsMemory(ViewerController& vc) {
    auto& e = eng::engine();
    int n = vc.card ? vc.card->numCells : 0;
    for (auto& page : vc.listPages) {
        page->listCellsPrefabs.clear();
        for (int i = 0; i < n; ++i) {
            const ElementCelda& d = defaultCellOf(vc, *page);
            auto* cell = e.instantiate(kCeldaMemoryPrefab);
            if (!cell) throw ContentError(kCeldaMemoryPrefab, "template", "missing");
            cellLook(vc, *page, cell, "sprBackgroundUnSelected", d.imageName, i == 0, "FALTA IMAGEN");
            fitColliderToSprite(cell);
            if (auto* cs = cell->getComponent<CeldaMemoryScript>()) cs->elementCelda = copyCell(d, false);
            cell->setParent(page->pageContainer.get(), false);
            // Memory cells start hidden, while the word search's are shown at once.
            cell->setActive(false);
            page->listCellsPrefabs.emplace_back(cell);
        }
    }
}

void loadCardMemory(ViewerController& vc) {
    for (auto& page : vc.listPages) {
        for (auto& t : page->listTouchablesPrefabs) {
            if (!t) continue;
            auto* first = page->listCellsPrefabs.empty() ? nullptr : page->listCellsPrefabs.front().get();
            // The touchables of a page take the cell data of the page's first cell; with no cell
            // to take it from, the touchable is logged and left as it is.
            auto* back = first ? first->getComponent<CeldaMemoryScript>() : nullptr;
            if (!back) {
                TavrinDebug::Log("OJOCUIDAO no hay Celda para asignar al Tocable en");
                continue;
            }
            if (auto* ts = t->getComponent<TouchableScript>(); ts && ts->eTouchable)
                ts->eTouchable->celda = back->elementCelda;
            t->setActive(false);
        }
    }
    readIntKeys(vc, {{"txtMemColumns", &Card::numColumnas},
                     {"txtMemRows", &Card::numFilas},
                     {"txtMemCouples", &Card::numCouples, 0, kMaxWords},
                     {"increment", &Card::increment, -kMaxSpacing, kMaxSpacing}});
}

void loadCardAhorcado(ViewerController& vc) {
    auto* r = root(vc);
    if (!r) return;
    // An absent key keeps the number of words the controller already has.
    if (auto* v = r->find("txtWordsToResolve")) vc.wordsToShowAhorcado = wholeInRange(*v, 0, kMaxWords);
}

// One cell and not a list: it stays hidden under pageGO, and listCellsPrefabs is not changed.
// Without a current page nothing is made.
void createCellPrefabHangman(ViewerController& vc) {
    auto& page = vc.currentPage;
    if (!page) return;
    const ElementCelda& d = defaultCellOf(vc, *page);
    auto* cell = eng::engine().instantiate(kCeldaAhorcadoPrefab);
    if (!cell) throw ContentError(kCeldaAhorcadoPrefab, "template", "missing");
    cellLook(vc, *page, cell, "sprBackgroundUnSelected", d.imageName, true, "FALTA IMAGEN");
    fitColliderToSprite(cell);
    if (auto* cs = cell->getComponent<CeldaScript>()) cs->elementCelda = copyCell(d, false);
    cell->setParent(vc.pageGO.get(), false);
    cell->setActive(false);
}

} // namespace gridloaders
