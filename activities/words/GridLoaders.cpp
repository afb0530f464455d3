#include "activities/words/GridLoaders.h"

#include "activities/words/CeldaMemoryScript.h"
#include "activities/words/CeldaScript.h"

#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/ContentError.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace gridloaders {
namespace {

const eng::plist::Dict* root(ViewerController& vc) {
    return vc.plist.get();
}

// Integer keys of the card's root: a key present sets its field, an absent one leaves it.
struct IntKey {
    const char* key;
    int Card::*field;
};

void readIntKeys(ViewerController& vc, std::initializer_list<IntKey> keys) {
    auto* r = root(vc);
    if (!r || !vc.card) return;
    for (auto& k : keys)
        if (auto* v = r->find(k.key)) (*vc.card).*k.field = int(v->asInt());
}

void readMuestraTexto(ViewerController& vc) {
    auto* r = root(vc);
    if (!r || !vc.card) return;
    auto* v = r->find("muestraTexto");
    vc.card->muestraTexto = v ? v->asBool() : true;
}

const ElementCelda& defaultCellOf(const Page& page) {
    if (!page.elementCellDefault)
        throw ContentError("Pagina " + std::to_string(page.numPage), "CellElements",
                           "the page has no default cell");
    return *page.elementCellDefault;
}

} // namespace

bool setCellLook(eng::GameObject* cell, const char* child, const std::shared_ptr<eng::SpriteAtlas>& atlas,
                 const std::string& imageName) {
    if (imageName.empty()) return false;
    auto* o = cell->findChild(child);
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    if (!s) return false;
    if (atlas) s->setAtlas(atlas);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(imageName));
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
    eng::Vec2 size = s->bounds().size();
    box->size = {scale.x != 0 ? size.x / scale.x : size.x, scale.y != 0 ? size.y / scale.y : size.y};
    box->center = {};
}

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
                     {"increment", &Card::increment},
                     {"txtWordsToResolve", &Card::numWords}});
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
        const ElementCelda& d = defaultCellOf(*page);
        for (int i = 0; i < n; ++i) {
            auto* cell = e.instantiate(kCeldaSopaPrefab);
            if (!cell) throw ContentError(kCeldaSopaPrefab, "template", "missing");
            if (!setCellLook(cell, "sprBackgroundUnSelected", vc.spriteCollectionData, d.imageName))
                TavrinDebug::Log("FALTA IMAGEN -> : " + d.imageSustitucionName);
            if (!setCellLook(cell, "sprBackgroundSelected", vc.spriteCollectionData, d.imageSustitucionName))
                TavrinDebug::Log("FALTA IMAGEN DE SUSTITUCION -> : " + d.imageSustitucionName);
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
            const ElementCelda& d = defaultCellOf(*page);
            auto* cell = e.instantiate(kCeldaMemoryPrefab);
            if (!cell) throw ContentError(kCeldaMemoryPrefab, "template", "missing");
            if (!setCellLook(cell, "sprBackgroundUnSelected", vc.spriteCollectionData, d.imageName))
                TavrinDebug::Log("FALTA IMAGEN -> : " + d.imageSustitucionName);
            fitColliderToSprite(cell);
            if (auto* cs = cell->getComponent<CeldaMemoryScript>()) cs->elementCelda = copyCell(d, false);
            cell->setParent(page->pageContainer.get(), false);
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
                     {"txtMemCouples", &Card::numCouples},
                     {"increment", &Card::increment}});
}

void loadCardAhorcado(ViewerController& vc) {
    auto* r = root(vc);
    if (!r) return;
    if (auto* v = r->find("txtWordsToResolve")) vc.wordsToShowAhorcado = int(v->asInt());
}

void createCellPrefabHangman(ViewerController& vc) {
    auto& page = vc.currentPage;
    if (!page) return;
    const ElementCelda& d = defaultCellOf(*page);
    auto* cell = eng::engine().instantiate(kCeldaAhorcadoPrefab);
    if (!cell) throw ContentError(kCeldaAhorcadoPrefab, "template", "missing");
    if (!setCellLook(cell, "sprBackgroundUnSelected", vc.spriteCollectionData, d.imageName))
        TavrinDebug::Log("FALTA IMAGEN -> : " + d.imageSustitucionName);
    fitColliderToSprite(cell);
    if (auto* cs = cell->getComponent<CeldaScript>()) cs->elementCelda = copyCell(d, false);
    cell->setParent(vc.pageGO.get(), false);
    cell->setActive(false);
}

} // namespace gridloaders
