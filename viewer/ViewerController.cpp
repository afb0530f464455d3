/*
 * Builds a card's pages from its plist and runs the card until the player leaves. initCard() reads
 * and checks the content, makes one inactive object per page with its elements inside, and opens
 * the first page. From then on update() compares the current page's successes with its goals each
 * frame, and either moves to the next page or sets GameState's gameOver, which brings up the
 * success splash. currentPage, pageGO and currentPageIndex are shared by both phases: while
 * building, the index is a page number counted from 1, and afterwards it is a position in
 * listPages counted from 0.
 */
#include "viewer/ViewerController.h"

#include "viewer/ButtonScript.h"
#include "viewer/CheckScript.h"
#include "viewer/ContainerScript.h"
#include "viewer/CounterScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/FreeStaticPrefabScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/PagesIndicatorScript.h"
#include "viewer/Sound.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/CardAtlas.h"
#include "core/ContentError.h"
#include "core/ExitoScript.h"
#include "core/GameState.h"
#include "core/InfoBoxScript.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Atlas.h"
#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "engine/Url.h"

#include <functional>

using eng::GameObject;

namespace {

constexpr const char* kExitoTemplate = "Prefabs/Viewer/ExitoSplashPrefab";
// The scene loaded by both the ordinary exit and goBackWithLoadingScene().
constexpr const char* kBackScene = "JuegosSelectorScene";

bool endsWith(const std::string& s, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned: for "a" and ".mp3" it would
    // wrap around to a huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Visits parents before children and stops at an inactive object, so an active child below an
// inactive parent is not visited.
void forEachActive(GameObject* o, const std::function<void(GameObject*)>& fn) {
    if (!o || !o->activeSelf()) return;
    fn(o);
    for (auto* c : o->children())
        forEachActive(c, fn);
}

} // namespace

// Turns a sound's file name into an address below the current card's resource folder. Spaces
// become %20 and the ending becomes .mp3: "hola mundo.ogg" ends as "hola%20mundo.mp3", "hola" as
// "hola.mp3", and "hola.wav" as "hola.wav.mp3". The result is empty when contentFilePath() gives
// no path for the name, so callers must be ready for that.
std::string cardResourceSoundAddress(const std::string& file) {
    auto& gs = GameState::Instance();
    std::string folder = eng::Files::contentDir() + "/Resources/" + gs.currentNotebookCode + "/" +
                         (gs.currentCard ? gs.currentCard->folderName : std::string());
    auto path = UtilitiesViewers::contentFilePath(folder, file);
    if (!path) return "";
    std::string out;
    for (char c : *path)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    if (endsWith(out, ".ogg"))
        out.replace(out.size() - 4, 4, ".mp3");
    else if (!endsWith(out, ".mp3"))
        out += ".mp3";
    return out;
}

// The counter, info box, page indicator and audioSourceMulti are tested wherever they are used
// below, so a screen can do without them. Keep those tests when adding new uses.
void ViewerController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "counterPrefab", counterPrefab);
    ctx.ref(d, "infoBoxPrefab", infoBoxPrefab);
    ctx.ref(d, "pagesIndicator", pagesIndicator);
    ctx.ref(d, "controller", controller);
    ctx.ref(d, "audioSourceSuccess", audioSourceSuccess);
    ctx.ref(d, "audioSourceFail", audioSourceFail);
    ctx.ref(d, "audioSourceBounce", audioSourceBounce);
    ctx.ref(d, "audioSourceMulti", audioSourceMulti);
    ctx.ref(d, "pauseBoxPrefab", pauseBoxPrefab);
    ctx.ref(d, "score", score);
    ctx.ref(d, "toolbarText", toolbarText);
    ctx.ref(d, "toolbar", toolbar);
    eng::get(d, "HasScroll", HasScroll);
}

const eng::HandlerTable& ViewerController::handlers() const {
    // Built once, on the first call, and shared by later ones. The strings are the names by which
    // other objects reach these methods, so renaming a method must leave its string alone.
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("clickPauseButton", &ViewerController::clickPauseButton)
                              .on("clickInfoBox", &ViewerController::clickInfoBox)
                              .on("clickBackButton", &ViewerController::clickBackButton)
                              .on("clickExitoSplash", &ViewerController::clickExitoSplash)
                              // the splash's own release, re-pointed at the controller
                              .on("onRelease", &ViewerController::clickExitoSplash)
                              .on("goBackWithLoadingScene", &ViewerController::goBackWithLoadingScene)
                              .on("close", &ViewerController::close);
    return t;
}

void ViewerController::start() {
    TavrinDebug::Log("ViewerController start");
}

// ---- Card start and loading ----

bool ViewerController::initCard() {
    TavrinDebug::Log("ENTRA  initCard");
    auto& gs = GameState::Instance();
    // GameState is shared across cards, so both flags may still be set from the last one. A
    // leftover gameOver would make update() show the success splash at once.
    gs.gameOver = false;
    gs.gamePaused = false;
    bool loaded = true;
    // Loading reports bad content by throwing. The exception ends here, and the caller only sees
    // false.
    try {
        loadCard();
    } catch (const std::exception& e) {
        loaded = false;
        // The exception may have skipped the cleanup at the end of addPagesWithElements(), so the
        // templates are released here as well.
        dropTemplateCopies();
        TavrinDebug::Log(TavrinDebug::LOGERROR,
                         "No se ha podido cargar la ficha " + cardFileName() + ": " + e.what());
        // Nothing half-built stays to take taps.
        for (auto& p : listPages)
            if (p->pageContainer) eng::engine().destroy(p->pageContainer.get());
        // A page joins listPages only when it is finished. If one of its elements failed, pageGO
        // is the way left to reach the half-built object.
        if (pageGO) eng::engine().destroy(pageGO.get());
        listPages.clear();
    }
    // Building leaves currentPage on the last page made. Clearing it makes showNextPage() open the
    // first page instead of trying to advance.
    currentPage = nullptr;
    currentPageIndex = 0;
    // A card that loaded but has no pages is refused like a failed one; it just gets its own log
    // line.
    if (!loaded || listPages.empty()) {
        if (loaded) TavrinDebug::Log(TavrinDebug::LOGERROR, "La ficha no tiene paginas: " + cardFileName());
        if (pagesIndicator) pagesIndicator->setActive(false);
        return false;
    }
    showNextPage();
    if (pagesIndicator) {
        if (listPages.size() < 2) {
            pagesIndicator->setActive(false);
        } else {
            pagesIndicator->setActive(true);
            if (auto* pi = pagesIndicator->getComponent<PagesIndicatorScript>())
                pi->addIndicators(int(listPages.size()));
        }
    }
    return true;
}

// Used in error messages, so it has to work at any stage: with the parsed plist, with only the
// card known, or with neither.
std::string ViewerController::cardFileName() const {
    if (plist) return plist->source();
    return card ? card->folderLocation + "/" + card->folderName + ".plist" : std::string("(sin ficha)");
}

void ViewerController::loadCard() {
    auto& gs = GameState::Instance();
    card = gs.currentCard;
    if (!card) throw ContentError("GameState", "currentCard", "no card to open");
    TavrinDebug::Log("Se ha cargado la ficha: " + card->folderName + ", card.Type: " + card->type);
    // The first page's number; addPagesWithElements() counts up from here.
    currentPageIndex = 1;
    plist = readPlist();
    // Points into plist and owns nothing, so plist must stay alive as long as pages is used.
    pages = &readPages(*plist);
    // The whole "Pages" is checked before any object is made.
    CardPages content = readCardPages(*pages);
    // Has to come before the pages are built, since each element takes its picture from this
    // atlas.
    createAtlas();
    addPagesWithElements(content);

    const std::string& type = card->type;
    hasPages = type == "Arrastre" || type == "Seleccion" || type == "Memory" || type == "Wordsearch" ||
               type == "Difference" || type == "Puzzle";
    // The branches add what a type needs beyond its page elements. They run after
    // addPagesWithElements(), so the pages already exist; a type without a branch is complete at
    // this point.
    if (type == "Memory" || type == "MemoryObjective") {
        // Written to the card object that GameState also holds, and set before the cells are
        // created.
        card->numCells = 1;
        createCellPrefabsMemory();
        loadCardMemory();
    } else if (type == "Wordsearch") {
        TavrinDebug::Log("Cargo la escena de Wordsearch...");
        loadCardWordsearch();
        createCellPrefabsWordsearch();
    } else if (type == "Crucigrama") {
        loadCardCrucigrama();
        createCellPrefabsWordsearch();
    } else if (type == "Count") {
        loadCardContar();
    } else if (type == "Ahorcado") {
        TavrinDebug::Log("Es de ahorcado");
        loadCardAhorcado();
        createCellPrefabHangman();
    }
}

std::shared_ptr<const eng::plist::Dict> ViewerController::readPlist() {
    auto path = UtilitiesViewers::contentFilePath(card->folderLocation, card->folderName + ".plist");
    if (!path) throw ContentError(card->folderLocation, "folderName", "not a plain file name");
    // Content inside the streaming assets is read through the engine's loader, other content
    // directly from disk. Both ways hand the path to the parser along with the data.
    if (UtilitiesViewers::cuadernosInStreamingAssets()) {
        auto req = eng::load(*path);
        // The request is used right away, without the frame-by-frame wait that loadSoundType()
        // needs for its fetch.
        if (!req->error.empty()) throw ContentError(*path, "plist", "cannot be read: " + req->error);
        return std::make_shared<const eng::plist::Dict>(eng::plist::parse(req->text(), *path));
    }
    return std::make_shared<const eng::plist::Dict>(eng::plist::parseFile(*path));
}

const eng::plist::Dict& ViewerController::readPages(const eng::plist::Dict& root) {
    return root.at("Pages").asDict();
}

// The atlas name combines the notebook code with the card's folder name, so card must be set
// before this is called.
void ViewerController::createAtlas() {
    spriteCollectionData = UtilitiesViewers::getAtlasFromPersistentPathFichas(
        cardAtlasName(GameState::Instance().currentNotebookCode, card->folderName));
}

std::shared_ptr<MatrixScript> ViewerController::getNewMatrix(const eng::plist::Dict& pageDic) {
    return std::make_shared<MatrixScript>(pageDic.at("matrix").asDict());
}

// Builds the pages one at a time. The element getters take no page argument: they append to
// currentPage and parent their objects to pageGO, so both must be set before the first getter
// runs.
void ViewerController::addPagesWithElements(const CardPages& content) {
    auto& e = eng::engine();
    for (const PageContent& pc : content.pages) {
        auto page = std::make_shared<Page>();
        currentPage = page;
        page->matrix = pc.matrix;
        GameObject* go = e.createObject("Pagina" + std::to_string(currentPageIndex));
        // Inactive from the start: no element is seen (or woken) before its page is shown.
        go->setActive(false);
        // Without the holder object in the scene the page simply keeps no parent.
        if (GameObject* holder = e.find(kPagesContainerName)) go->setParent(holder, true);
        pageGO = go;
        page->pageContainer = go;
        // Pages are numbered without gaps: three pages get 1, 2 and 3. checkCompletedCard()
        // compares this number with the page count.
        page->numPage = currentPageIndex;
        ++currentPageIndex;
        getContainers(pc.containers);
        getDraggables(pc.draggables);
        getStatics(pc.statics);
        getTouchables(pc.touchables);
        // The count is logged unless the page has a touchables key with an empty list. General
        // touchables are not in it, as they are added further down.
        if (!(pc.touchablesKey && pc.touchables.empty()))
            TavrinDebug::Log("LA PAGINA " + std::to_string(page->numPage) + " TIENE -> " +
                             std::to_string(page->listTouchablesPrefabs.size()) + " TOCABLES");
        getPositions(pc.positions);
        getButtons(pc.buttons);
        getObjectives(pc.objectives);
        getCellElement(pc.cell);
        // Each position is one goal. This must stay before addInfoToGeneralPage(), which appends
        // to the same list: a page with three positions plus two general ones needs three
        // successes, not five.
        page->successGoals = int(page->listPositionsPrefabs.size());
        // The general elements are built anew for each page, so every page owns its copies and can
        // be hidden or destroyed alone.
        addInfoToGeneralPage(content.general);
        listPages.push_back(page);
    }
    // Kept until all pages are done, so a template used on several pages is instantiated once.
    dropTemplateCopies();
}

// Appends the card-wide elements to the page in currentPage. It runs after the page's own
// elements, so these come later in each list.
void ViewerController::addInfoToGeneralPage(const PageContent& general) {
    getContainers(general.containers);
    getDraggables(general.draggables);
    getStatics(general.statics);
    getTouchables(general.touchables);
    getPositions(general.positions);
    getButtons(general.buttons);
    getObjectives(general.objectives);
    getCellElement(general.cell);
}

namespace {

// One element's object, its sprite from the card atlas.
// A picture the atlas lacks is logged with the card file and the element's template.
GameObject* dressElement(GameObject* o, const std::shared_ptr<eng::SpriteAtlas>& atlas,
                         const std::string& imageName, bool atlasSprite, bool sizeCollider,
                         const std::string& cardFile) {
    auto* spr = o->getComponent<eng::Sprite>();
    // Word tiles pass false here, because they show text and need no atlas picture.
    if (spr && atlasSprite) {
        // The atlas goes in first, since the name given to setSprite() is looked up in it.
        spr->setAtlas(atlas);
        // An atlas without pictures was logged once already.
        if (!spr->setSprite(UtilitiesViewers::stringWithoutExtension(imageName)) && !imageName.empty() &&
            atlas && atlas->frameCount() > 0)
            TavrinDebug::Log(TavrinDebug::LOGWARNING, "Falta la imagen \"" + imageName +
                                                          "\" en el atlas de la ficha (" + cardFile + ", " +
                                                          o->name() + ")");
    }
    if (sizeCollider && spr)
        if (auto* box = o->getComponent<eng::BoxCollider>()) {
            eng::Vec2 size = spr->bounds().size();
            eng::Vec3 s = o->lossyScale();
            // The measured size is divided by the object's overall scale, because that scale is
            // applied to the collider again. A sprite measuring 200 on an object scaled by 0.5
            // gets 400, which ends up as 200. A zero scale gives size 0 instead of a division by
            // zero.
            box->size = {s.x != 0 ? size.x / s.x : 0, s.y != 0 ? size.y / s.y : 0};
        }
    return o;
}

// Changes the sprite's scale and not the object's transform, so the collider size set by
// dressElement() stays as it is.
void spriteScale(GameObject* o, float s) {
    if (auto* spr = o->getComponent<eng::Sprite>()) spr->scale = {s, s};
}

} // namespace

// Returns a new object made from the template, parented to the page being built. The first request
// for a path instantiates the template and keeps it as the pattern for later clones.
GameObject* ViewerController::templateCopy(const char* resourcePath) {
    auto& e = eng::engine();
    GameObject* pristine = nullptr;
    for (auto& [path, ref] : templateCopies_)
        if (path == resourcePath) pristine = ref.get();
    if (!pristine) {
        pristine = e.instantiate(resourcePath);
        // The exception ends the whole load: initCard() catches it and discards the card.
        if (!pristine) throw ContentError(resourcePath, "template", "missing");
        // The pattern itself must not be seen or take taps. Its clones start from the same state,
        // so the getters switch them on after filling in their fields.
        pristine->setActive(false);
        templateCopies_.emplace_back(resourcePath, pristine);
    }
    // A clone of a fresh instance is the same object as a new instance, made faster.
    GameObject* o = e.clone(*pristine, pageGO.get());
    // Clones carry the template's name, which is what dressElement() prints when a picture is
    // missing.
    o->setName(pristine->name());
    return o;
}

// Clears the list as well, so a second call has nothing to do and a later templateCopy() makes a
// fresh pattern.
void ViewerController::dropTemplateCopies() {
    for (auto& [path, ref] : templateCopies_)
        if (ref) eng::engine().destroyImmediate(ref.get());
    templateCopies_.clear();
}

// Follows the pattern of the getters below: clone, set picture and collider, fill in the script,
// switch on, append to the current page. The returned list is the page's whole list, so after
// general elements are added it holds more than the given records.
ObjectList& ViewerController::getContainers(const std::vector<ElementContainer>& records) {
    for (const auto& r : records) {
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/ContainerPrefab"), spriteCollectionData,
                                     r.imageName, true, true, cardFileName());
        // Comes after dressElement(), which measures the sprite for the collider while it still
        // has its template size. The container starts out with its sprite scaled to nothing.
        spriteScale(o, 0);
        if (auto* cs = o->getComponent<ContainerScript>()) {
            cs->sprImage = o->getComponent<eng::Sprite>();
            // Stays null when the record names no substitute picture, or when the template has no
            // child to show it.
            cs->sprSusticionImage = nullptr;
            if (!r.imageSustitucionName.empty())
                if (GameObject* child = o->findChild("sprImageSustitucion"))
                    if (auto* ss = child->getComponent<eng::Sprite>()) {
                        ss->setAtlas(spriteCollectionData);
                        ss->setSprite(UtilitiesViewers::stringWithoutExtension(r.imageSustitucionName));
                        cs->sprSusticionImage = ss;
                    }
            cs->prefab = o;
            // A copy per object. The general records are used again for each page, so sharing them
            // would tie the pages together.
            cs->container = std::make_shared<ElementContainer>(r);
            cs->card = card;
        }
        // Switches on only the element itself. It remains unseen because its page object is still
        // inactive.
        o->setActive(true);
        currentPage->listContainersPrefabs.push_back(o);
    }
    return currentPage->listContainersPrefabs;
}

ObjectList& ViewerController::getDraggables(const std::vector<ElementDraggable>& records) {
    for (const auto& r : records) {
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/DraggablePrefab"), spriteCollectionData,
                                     r.imageName, true, true, cardFileName());
        // Draggables also start at sprite scale 0, with a collider that already has its full size.
        spriteScale(o, 0);
        if (auto* ds = o->getComponent<DraggableScript>()) {
            ds->prefab = o;
            ds->draggable = std::make_shared<ElementDraggable>(r);
        }
        o->setActive(true);
        currentPage->listDraggablesPrefabs.push_back(o);
    }
    return currentPage->listDraggablesPrefabs;
}

// The sprite keeps the template's scale here, unlike containers and draggables, which start at 0.
ObjectList& ViewerController::getStatics(const std::vector<ElementStatic>& records) {
    for (const auto& r : records) {
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/StaticPrefab"), spriteCollectionData,
                                     r.imageName, true, true, cardFileName());
        if (auto* ss = o->getComponent<StaticScript>()) {
            ss->prefab = o;
            ss->eStatic = std::make_shared<ElementStatic>(r);
            ss->card = card;
        }
        o->setActive(true);
        currentPage->listStaticsPrefabs.push_back(o);
    }
    return currentPage->listStaticsPrefabs;
}

ObjectList& ViewerController::getTouchables(const std::vector<ElementTouchable>& records) {
    // A Translation card without pictures uses the text template. The same flag turns off the
    // atlas sprite, the collider sizing and the scale reset, so these tiles keep what their
    // template gives them.
    bool wordTiles = card && card->type == "Translation" && !card->sonImagenes;
    for (const auto& r : records) {
        GameObject* o = dressElement(
            templateCopy(wordTiles ? "Prefabs/Viewer/TouchableTextPrefab" : "Prefabs/Viewer/TouchablePrefab"),
            spriteCollectionData, r.imageName, !wordTiles, !wordTiles, cardFileName());
        if (!wordTiles) spriteScale(o, 1);
        if (auto* ts = o->getComponent<TouchableScript>()) {
            ts->prefab = o;
            ts->eTouchable = std::make_shared<ElementTouchable>(r);
            ts->card = card;
            // Gives the tile a way back to the object that holds this controller.
            ts->mainController = gameObject();
        }
        o->setActive(true);
        currentPage->listTouchablesPrefabs.push_back(o);
    }
    return currentPage->listTouchablesPrefabs;
}

// The length of this list becomes the page's number of goals, so an extra record here means one
// more success is needed.
ObjectList& ViewerController::getPositions(const std::vector<ElementPosition>& records) {
    for (const auto& r : records) {
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/PositionPrefab"), spriteCollectionData,
                                     r.imageName, true, true, cardFileName());
        spriteScale(o, 1);
        if (auto* ps = o->getComponent<PositionScript>()) {
            ps->prefab = o;
            ps->ePosition = std::make_shared<ElementPosition>(r);
            ps->card = card;
        }
        o->setActive(true);
        currentPage->listPositionsPrefabs.push_back(o);
    }
    return currentPage->listPositionsPrefabs;
}

ObjectList& ViewerController::getButtons(const std::vector<ElementButton>& records) {
    for (const auto& r : records) {
        // The last flag is false, so a button's collider keeps its template size whatever the
        // picture measures.
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/ButtonPrefab"), spriteCollectionData,
                                     r.imageName, true, false, cardFileName());
        if (auto* bs = o->getComponent<ButtonScript>()) {
            bs->prefab = o;
            bs->eButton = std::make_shared<ElementButton>(r);
            bs->card = card;
        }
        o->setActive(true);
        currentPage->listButtonsPrefabs.push_back(o);
    }
    return currentPage->listButtonsPrefabs;
}

ObjectList& ViewerController::getObjectives(const std::vector<ElementObjective>& records) {
    for (const auto& r : records) {
        GameObject* o = dressElement(templateCopy("Prefabs/Viewer/ObjectivePrefab"), spriteCollectionData,
                                     r.imageName, true, true, cardFileName());
        spriteScale(o, 1);
        if (auto* os = o->getComponent<ObjectiveScript>()) {
            os->prefab = o;
            os->eObjective = std::make_shared<ElementObjective>(r);
            os->card = card;
        }
        // Objectives stay switched off, unlike the other elements. Showing the page is not enough
        // to make them visible; they must be activated one by one.
        o->setActive(false);
        currentPage->listObjectivesPrefabs.push_back(o);
    }
    return currentPage->listObjectivesPrefabs;
}

void ViewerController::getCellElement(const std::optional<ElementCelda>& cell) {
    // Without a cell record the earlier value stays. As the general content is read after the
    // page's own, a general cell replaces the page's.
    if (cell) currentPage->elementCellDefault = std::make_shared<ElementCelda>(*cell);
}

void ViewerController::initPages() {
    TavrinDebug::Log("ENTRA  initPages");
    if (listPages.empty()) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, "La ficha no tiene paginas");
        return;
    }
    listPages = std::vector<std::shared_ptr<Page>>(listPages);
    // Only marks the first page as current and does not activate its container. A showNextPage()
    // after this advances from here instead of opening the first page.
    currentPage = listPages.front();
    currentPage->showing = true;
}

// Removes random pages until the wanted number is left, and the rest keep their order. Zero means
// no selection, and a number at or above the page count also leaves the list alone. With five
// pages and three wanted, two are destroyed and erased.
void ViewerController::selectRandomPages(int numPagesToSelect) {
    if (numPagesToSelect == 0) return;
    auto& rnd = eng::random();
    // Drawn before the size check, so a random number is used up even when no page is removed.
    int a = rnd.range(0, int(listPages.size()));
    if (numPagesToSelect >= int(listPages.size())) return;
    while (int(listPages.size()) > numPagesToSelect) {
        if (auto* c = listPages[size_t(a)]->pageContainer.get()) eng::engine().destroy(c);
        listPages.erase(listPages.begin() + a);
        // Drawn again after each removal because the list is shorter and the old index could lie
        // past its end.
        a = rnd.range(0, int(listPages.size()));
    }
}

// ---- Instruction box ----

void ViewerController::showInfoBox() {
    GameObject* box = infoBoxPrefab.get();
    if (!box) {
        TavrinDebug::Log(TavrinDebug::LOGWARNING, "La pantalla no tiene caja de instrucciones");
        return;
    }
    // A box already on screen is left alone, so its texts are not set again and it is not started
    // twice.
    if (box->activeInHierarchy()) return;
    auto* ib = box->getComponent<InfoBoxScript>();
    if (!ib) return;
    // Keeps reading time out of the counter. It comes after the checks above, so a screen that
    // cannot show the box does not stop its clock.
    if (counterPrefab) pauseCounter();
    ib->setTitle(getCardTitle());
    ib->setDescription(getCardDescription());
    ib->setTitleNarration(getCardTitleNarration());
    startStep(ib->show());
}

void ViewerController::hideInfoBox() {
    GameObject* box = infoBoxPrefab.get();
    auto* ib = box ? box->getComponent<InfoBoxScript>() : nullptr;
    if (!ib) return;
    // Asked before hide() starts, since hiding can change the answer. hide() is started either
    // way, but infoShow is set only if the box agreed to close.
    bool accepted = ib->canClose();
    startStep(ib->hide());
    if (accepted) infoShow = true;
}

void ViewerController::clickPauseButton() {
    // Nothing to pause once the card is won: the splash shows or is on its way.
    if (GameState::Instance().gameOver || successSplashShowing || exitoSplashPrefab) return;
    showInfoBox();
}
void ViewerController::clickInfoBox() {
    hideInfoBox();
}

// Gives the text for the active language only. A missing dictionary or language yields an empty
// string, with no fall back to another language.
static std::string entryAsStored(const LanguageTextDict& dict) {
    if (!dict) return "";
    const eng::plist::Value* v = dict->find(GameState::Instance().activeUserLanguaje);
    return v ? v->text() : std::string();
}

std::string ViewerController::getCardTitle() const {
    if (!card) {
        TavrinDebug::Log(
            "***ESTO ES UN ERROR *** No se encuentra la card para extraer el titulo del infobox.");
        return "";
    }
    return entryAsStored(card->title);
}

std::string ViewerController::getCardDescription() const {
    return card ? entryAsStored(card->description) : "";
}

std::string ViewerController::getCardTitleNarration() const {
    if (!card) return "";
    const std::string& lang = GameState::Instance().activeUserLanguaje;
    const eng::plist::Value* v = card->narration ? card->narration->find(lang) : nullptr;
    if (!v) {
        TavrinDebug::Log("******** ATENCION****** NO EXISTE EL IDIOMA EN EL PLIST -> " + lang);
        return "";
    }
    std::string entry = v->text();
    // An empty entry means there is no narration, and it is not passed on as a file name.
    if (entry.empty()) return "";
    return cardResourceSoundAddress(entry);
}

// ---- Time counter ----

static CounterScript* counterOf(const eng::Ref<GameObject>& o) {
    // Null both when the screen has no counter object and when that object lacks the script. The
    // counter methods below then do nothing, so callers need not check first.
    return o ? o->getComponent<CounterScript>() : nullptr;
}

void ViewerController::initCounter(float counter, bool isTimer, bool startNow) {
    if (auto* c = counterOf(counterPrefab)) c->initCounter(counter, isTimer, startNow);
}
void ViewerController::pauseCounter() {
    if (auto* c = counterOf(counterPrefab)) c->pauseCounter();
}
void ViewerController::resumeCounter() {
    if (auto* c = counterOf(counterPrefab)) c->resumeCounter();
}
void ViewerController::startCounter() {
    if (auto* c = counterOf(counterPrefab)) c->startCounter();
}

// ---- Element sounds ----

eng::Step ViewerController::loadSoundType(Element element, LanguageTextDict dict) {
    // element and dict are passed by value because the coroutine runs on over later frames, when
    // the caller's objects may be gone.
    std::string file = element.getSoundForAudioType(dict);
    TavrinDebug::Log("loadSoundType..." + file);
    if (file.empty()) co_return;
    std::string address = cardFolderSoundAddress(card.get(), file);
    if (address.empty()) co_return;
    auto req = eng::fetch(address);
    // Gives control back each frame until the download ends, so the game keeps running meanwhile.
    while (!req->done)
        co_await eng::nextFrame();
    auto clip = req->audioClip();
    if (!clip) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, "No se ha podido cargar el audio: " + address);
        co_return;
    }
    // Tested after the wait, because the source may have been destroyed while the sound was
    // loading.
    if (!audioSourceMulti) co_return;
    // Overlapping loads share this one source, so the sound that finishes loading last replaces
    // the one before.
    sound::setClip(audioSourceMulti.get(), clip);
    sound::play(audioSourceMulti.get());
    TavrinDebug::Log("reproduce el audio..." + file);
}

// ---- Showing pages ----

void ViewerController::showNextPage() {
    if (listPages.empty()) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, "La ficha no tiene paginas");
        return;
    }
    // No current page means that the card is just opening, so the first page is shown without
    // hiding anything or moving the indicator.
    if (currentPage) {
        // Checks that a following page exists before anything changes. With two pages, index 0
        // passes (1 is below 2) and index 1 stops, leaving the current page on screen.
        if (size_t(currentPageIndex) + 1 >= listPages.size()) {
            TavrinDebug::Log(TavrinDebug::LOGERROR, "No hay mas paginas");
            return;
        }
        // Must run before the old page is switched off: the search skips inactive objects, so
        // marks inside that page would be missed and show again with it.
        hideAllChecks();
        if (currentPage->pageContainer) currentPage->pageContainer->setActive(false);
        ++currentPageIndex;
        currentPage = listPages[size_t(currentPageIndex)];
        if (listPages.size() >= 2 && pagesIndicator)
            if (auto* pi = pagesIndicator->getComponent<PagesIndicatorScript>())
                pi->enableNextIndicator(true);
    } else {
        currentPage = listPages.front();
    }
    if (currentPage->pageContainer) currentPage->pageContainer->setActive(true);
    showElements();
    // Lets update() react to the next completed page; it was cleared when a delayed change was
    // started.
    nextPageFinished = true;
}

void ViewerController::hideAllChecks() {
    // The marks are collected first and switched off after the walk, so the objects do not change
    // state while the tree is being read.
    std::vector<GameObject*> marks;
    for (auto& s : eng::engine().scenes())
        for (auto& r : s->roots())
            forEachActive(r.get(), [&](GameObject* o) {
                if (isCheckMark(o)) marks.push_back(o);
            });
    for (auto* o : marks)
        o->setActive(false);
}

// ---- Page flow and the card's end ----

void ViewerController::update() {
    auto& gs = GameState::Instance();
    // Reached every frame once the card is won, so showExitoSplash() must tolerate being called
    // again and again.
    if (gs.gameOver) {
        TavrinDebug::Log("Muestro Exito!!!");
        showExitoSplash();
        return;
    }
    if (gs.gamePaused || !currentPage) return;
    if (!checkCompletedPage(currentPage.get())) return;
    if (checkCompletedCard()) {
        // With a next-page button the last page also waits for a tap. The first completed frame
        // shows the button, later frames return here until the tap is recorded, and only then does
        // the card end. Without a button it ends at once.
        if (GameObject* b = buttonNextPage.get()) {
            TavrinDebug::Log("Activamos el boton y marcamos pulsado como false");
            if (!b->activeSelf()) {
                b->setActive(true);
                buttonNextPageTapped = false;
                return;
            }
            if (!buttonNextPageTapped) return;
        }
        TavrinDebug::Log("Ficha Paginada Completada!!!");
        gs.gameOver = true;
        // Only a time counter is stopped here; other counters are left as they are.
        if (auto* c = counterOf(counterPrefab); c && c->isTimeCounter) c->pauseCounter();
        return;
    }
    if (!nextPageFinished) return;
    GameObject* b = buttonNextPage.get();
    if (!b) {
        // Blocks this branch during the wait. The page stays completed all that time, so without
        // the flag each frame would start another change and pages would be skipped.
        nextPageFinished = false;
        startStep(showNextPageDelayed());
        return;
    }
    TavrinDebug::Log("Activamos el boton y marcamos pulsado como false");
    if (!b->activeSelf()) {
        b->setActive(true);
        buttonNextPageTapped = false;
        return;
    }
    if (!buttonNextPageTapped) return;
    // The button is hidden and the tap cleared after the change, so the new page needs a tap of
    // its own.
    showNextPage();
    b->setActive(false);
    buttonNextPageTapped = false;
}

eng::Step ViewerController::showNextPageDelayed() {
    // Leaves the finished page visible for a moment. showNextPage() then sets nextPageFinished
    // again and so ends the block in update().
    co_await eng::seconds(1.5f);
    showNextPage();
}

// Looks at currentPage and not at the argument; update() passes the same page. A page with zero
// goals never counts as completed here, otherwise one without positions would be over on its first
// frame.
bool ViewerController::checkCompletedPage(const Page*) const {
    // At least the goals: one more success while the next-page button shows must not lock the page.
    return currentPage && currentPage->successGoals > 0 &&
           currentPage->successCounter >= currentPage->successGoals;
}

// Page numbers start at 1, so the last of three pages gives 3 >= 3, while the second gives 2 >= 3
// and the card goes on.
bool ViewerController::checkCompletedCard() const {
    return currentPage && currentPage->numPage >= int(listPages.size());
}

eng::Step ViewerController::showExitoSplashWithStarsAndDelay(int starCount, float delay) {
    // Once: also while the splash waits for its delay.
    if (exitoSplashPrefab || successSplashShowing) co_return;
    successSplashShowing = true;
    co_await eng::seconds(delay);
    GameObject* s = eng::engine().instantiate(kExitoTemplate);
    if (!s) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, std::string("Falta la plantilla ") + kExitoTemplate);
        co_return;
    }
    exitoSplashPrefab = s;
    // Sends taps on the splash background to this controller, where the handler table leads them
    // to clickExitoSplash().
    if (GameObject* bg = s->findChild("backgroundLayer"))
        if (auto* ui = bg->getComponent<eng::UIItem>()) ui->target = gameObject();
    s->setActive(false);
    auto* ex = s->getComponent<ExitoScript>();
    if (ex) {
        ex->starts = starCount;
        startStep(ex->showExito());
    }
    startStep(stopAllStaticsAudios());
    // After five seconds the splash acts as if it had been tapped, so the card also ends for a
    // player who does nothing.
    co_await eng::seconds(5);
    clickExitoSplash();
}

// Creates the splash at once, without a wait of its own, a star count or an automatic return. Only
// exitoSplashPrefab guards against a second splash, so it still works when successSplashShowing
// was set earlier.
void ViewerController::showExitoSplashDelayed() {
    TavrinDebug::Log("showExitoSplash");
    if (exitoSplashPrefab) return;
    successSplashShowing = true;
    GameObject* s = eng::engine().instantiate(kExitoTemplate);
    if (!s) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, std::string("Falta la plantilla ") + kExitoTemplate);
        return;
    }
    exitoSplashPrefab = s;
    s->setActive(true);
    if (auto* ex = s->getComponent<ExitoScript>()) startStep(ex->showExito());
    startStep(stopAllStaticsAudios());
}

eng::Step ViewerController::stopAllStaticsAudios() {
    co_await eng::seconds(1);
    // Read after the one-second wait, so it is the page current at that time whose sounds are
    // stopped.
    if (!currentPage) co_return;
    for (auto& ref : currentPage->listStaticsPrefabs) {
        GameObject* o = ref.get();
        if (!o) continue;
        // A static may carry either script, so both are tried.
        if (auto* s = o->getComponent<StaticScript>()) s->stopSound();
        if (auto* f = o->getComponent<FreeStaticPrefabScript>()) f->stopSound();
    }
}

void ViewerController::clickExitoSplash() {
    auto& gs = GameState::Instance();
    // Only with activeUserLesson at -1 does the click leave the card. Otherwise it just hides the
    // info box and the scene stays loaded.
    if (gs.activeUserLesson != -1) {
        if (infoBoxPrefab) infoBoxPrefab->setActive(false);
        return;
    }
    gs.gamePaused = true;
    startStep(goToMainView());
}

// The scene changes on the next frame, after the handler that started this has returned.
eng::Step ViewerController::goToMainView() {
    co_await eng::nextFrame();
    eng::loadScene(kBackScene);
}

// item may be null or have no ButtonScript; then only the controller's own block counts and the
// scale effect is left out.
void ViewerController::clickBackButton(GameObject* item) {
    auto* bs = item ? item->getComponent<ButtonScript>() : nullptr;
    if (blockBackButton || (bs && bs->blocked)) return;
    if (bs) bs->effectScale(item, true);
    GameState::Instance().gamePaused = true;
    startStep(stopAllStaticsAudios());
    // Stays set, so further taps before the scene changes do not start a second load.
    blockBackButton = true;
    startStep(goToMainView());
}

eng::Step ViewerController::goBackWithLoadingScene() {
    // Stops update() from checking page progress during the frame before the scene changes,
    // provided the card is not already won. initCard() clears the flag for the next card.
    GameState::Instance().gamePaused = true;
    co_await eng::nextFrame();
    eng::loadScene(kBackScene);
}

void ViewerController::close() {
    eng::engine().requestQuit();
}

// References whose object is gone are skipped, so the list may hold elements destroyed during
// play.
void ViewerController::deactivateElementsInList(const ObjectList& list) {
    for (auto& o : list)
        if (o) o->setActive(false);
}

void ViewerController::deactivateAllElementsInPage(const Page& p) {
    // Pointers avoid copying the lists. A new element list in Page must be added here too, or its
    // objects stay on. The page container is not touched.
    for (const ObjectList* l : {&p.listContainersPrefabs, &p.listDraggablesPrefabs, &p.listStaticsPrefabs,
                                &p.listCellsPrefabs, &p.listTouchablesPrefabs, &p.listPositionsPrefabs,
                                &p.listButtonsPrefabs, &p.listObjectivesPrefabs, &p.listMatrixCellPrefabs})
        deactivateElementsInList(*l);
}

// Covers pages that have not been shown yet. Activating a page's container later does not bring
// these elements back, since each one is switched off itself.
void ViewerController::deactivateAllElements() {
    for (auto& p : listPages)
        deactivateAllElementsInPage(*p);
}
