/*
 * Finds the current notebook's vocabulary card, reads its phonetic texts and translations from a
 * plist, and replaces the shown page's static pictures with word tiles. The steps in start() build
 * on each other: card, word lists, card setup, pages, then showElements, which does nothing until
 * the pages are ready. Pictures and words are paired only by index, so the order of both lists
 * must follow the order of the page's statics. Once created, a tile works on its own: a press
 * followed by a release plays its element's sound, reusing a clip the audio source already holds.
 */
#include "activities/words/VocabularyScript.h"

#include "activities/words/WordsAudio.h"

#include "viewer/ButtonScript.h"
#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/ElementScript.h"
#include "viewer/StaticScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/NotebooksController.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

void VocabularyScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    GeneralControllerScript::load(d, ctx);
    ctx.ref(d, "txtTitulo", txtTitulo);
    ctx.ref(d, "sprFranjaSuperior", sprFranjaSuperior);
}

void VocabularyScript::start() {
    bool found = setCardID();
    setTitle();
    // Without its vocabulary card the screen shows the title only: no other card is loaded in its place.
    if (!found) return;
    // The word lists must be filled before showElements runs, because it reads them by picture
    // index.
    if (!createFoneticsAndTranslations()) return;
    if (!initCard()) return;
    initPages();
    if (counterPrefab) counterPrefab->setActive(false);
    // Opens the guard at the top of showElements; any earlier call, such as the one during
    // initCard, returns without building tiles.
    pagesReady_ = true;
    showElements();
}

// Looks for the folder made of notebook code plus suffix, so code "AB1" needs a card folder
// "AB1F07". If listing the cards throws, the list stays empty and the search fails like any other
// miss. vocabularioCardId is set even then.
bool VocabularyScript::setCardID() {
    auto& gs = GameState::Instance();
    vocabularioCardId = gs.currentNotebookCode + kSufijoFichaVocabulario;
    auto notebook = NotebooksController::getNotebookByID(gs.currentNotebookCode);
    CardList cards;
    if (notebook) {
        try {
            cards = UtilitiesViewers::getCardsForWorkBook(*notebook);
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Vocabulario: ") + e.what());
        }
    }
    // Null cards add an empty name instead of being skipped, which keeps both lists at the same
    // indexes. An empty name can't equal an id ending in the suffix, so the card picked below is
    // never null.
    std::vector<std::string> folders;
    for (auto& c : cards)
        folders.push_back(c ? c->folderName : std::string());
    int i = findVocabularyCard(folders, gs.currentNotebookCode);
    if (i < 0) {
        eng::Log::info(
            "*** ATENCION: No se ha encontrado la ficha de vocabulario en la lista de fichas para este "
            "cuaderno. ESTO ES UN ERROR. ***");
        return false;
    }
    gs.currentCard = cards[size_t(i)];
    return true;
}

// Needs only the notebook, not the card, so it also works after setCardID has failed. When the
// title can't be read, the text keeps what it had.
void VocabularyScript::setTitle() {
    auto& gs = GameState::Instance();
    auto notebook = NotebooksController::getNotebookByID(gs.currentNotebookCode);
    if (!notebook || !txtTitulo) return;
    try {
        txtTitulo->setText(notebook->getTitleForLanguage(gs.activeUserLanguaje));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Vocabulario: ") + e.what());
    }
}

// Both lists are read completely before either member is touched, so a read error leaves
// listFonetics and listTranslations unchanged. The words are appended to what the members already
// hold.
bool VocabularyScript::createFoneticsAndTranslations() {
    auto& gs = GameState::Instance();
    std::string path = UtilitiesViewers::getPersistentDataPath() + "/" + kVocabularyPlist;
    try {
        auto root = eng::plist::parseFile(path);
        auto w = readVocabularyWords(root, gs.currentNotebookCode, gs.activeUserLanguaje);
        for (auto& f : w.fonetics)
            listFonetics.push_back(f);
        for (auto& t : w.translations)
            listTranslations.push_back(t);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Vocabulario: ") + e.what());
        return false;
    }
}

void VocabularyScript::initPages() {
    selectRandomPages(kPagesToShow);
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    // The first selected page becomes the shown one; its showing flag keeps showElements from
    // switching its container off.
    currentPage = listPages.front();
    currentPage->showing = true;
}

void VocabularyScript::showElements() {
    if (!pagesReady_ || !card || !currentPage) return;
    if (!card->imageBackground.empty() && sprBackground) {
        if (spriteCollectionData) sprBackground->setAtlas(spriteCollectionData);
        sprBackground->setSprite(UtilitiesViewers::stringWithoutExtension(card->imageBackground));
        sprBackground->sortingOrder = 0;
        sprBackground->rendererEnabled = true;
    }
    for (auto& p : listPages)
        if (!p->showing && p->pageContainer) p->pageContainer->setActive(false);
    Page& page = *currentPage;

    // Rebuilt on every call from the draggables' initial positions;
    // showDraggablesAtRandomPositionsAtPage later draws from this pool.
    listAvailablePositions.clear();
    for (auto& c : page.listContainersPrefabs) {
        auto* cs = c ? c->getComponent<ContainerScript>() : nullptr;
        if (!cs) continue;
        cs->showContainer();
        // Each container with an image overwrites zOrder, so the last one decides it.
        if (cs->sprImage) zOrder = cs->sprImage->sortingOrder;
    }
    for (auto& o : page.listDraggablesPrefabs) {
        auto* ds = o ? o->getComponent<DraggableScript>() : nullptr;
        if (!ds || !ds->draggable) continue;
        ds->mainController = controller;
        eng::Vec3 p{ds->draggable->posInitialX, ds->draggable->posInitialY,
                    float(ds->draggable->posInitialZ)};
        o->setLocalPosition(p);
        listAvailablePositions.push_back(p);
        ds->showDraggable();
        auto* sprite = o->getComponent<eng::Sprite>();
        if (sprite) sprite->sortingOrder = 5;
        // The card's value is both switch and opacity: 0 creates no ghost, 0.4 creates one at 40
        // percent alpha. The ghost sorts one below the draggable, 4 under 5, so it appears only
        // once the draggable has moved away.
        if (card->createPlaceholderDraggableElements > 0) {
            auto* ghost = eng::engine().createObject("DraggablePlaceHolder", o->parent());
            auto* gs = ghost->addComponent<eng::Sprite>();
            if (spriteCollectionData) gs->setAtlas(spriteCollectionData);
            gs->setSprite(UtilitiesViewers::stringWithoutExtension(ds->draggable->imageName));
            gs->color = {1, 1, 1, card->createPlaceholderDraggableElements};
            gs->sortingOrder = (sprite ? sprite->sortingOrder : 5) - 1;
            ghost->setLocalPosition(o->localPosition());
            listPlaceHoldersSprites.emplace_back(ghost);
            ds->placeHolderPrefab = ghost;
        }
        if (ds->draggable->dictLabel && !ds->draggable->dictLabel->empty()) ds->showLabel();
    }

    // Iterates over a copy of the list, so creating and destroying objects inside the loop can't
    // disturb the iteration.
    auto statics = page.listStaticsPrefabs;
    for (size_t i = 0; i < statics.size(); ++i) {
        auto& s = statics[i];
        auto* ss = s ? s->getComponent<StaticScript>() : nullptr;
        // A skipped static still uses up its index: if the second picture is skipped, the third
        // one still takes the third word.
        if (!ss || !ss->eStatic) continue;
        auto* tile = eng::engine().instantiate(kVocabularioPrefab);
        if (!tile) {
            TavrinDebug::Log(std::string("Falta la plantilla ") + kVocabularioPrefab);
            return;
        }
        auto* ctrl = tile->findChild("Controller");
        auto* vp = ctrl ? ctrl->getComponent<VocabularyPrefabScript>() : nullptr;
        if (vp && vp->sprImagen) {
            if (spriteCollectionData) vp->sprImagen->setAtlas(spriteCollectionData);
            vp->sprImagen->setSprite(UtilitiesViewers::stringWithoutExtension(ss->eStatic->imageName));
            vp->sprImagen->sortingOrder = 2;
        }
        // The tile sits 30 units below the picture's own y, so 100 becomes 70.
        tile->setPosition(
            {ss->eStatic->posInitialX, ss->eStatic->posInitialY - 30, float(ss->eStatic->posInitialZ)});
        tile->setParent(s->parent(), true);
        if (vp) {
            vp->prefab = tile;
            vp->eStatic = ss->eStatic;
            // The static's own card comes first because the tile builds its sound address from
            // this card; the screen's card is the fallback.
            vp->card = ss->card ? ss->card : card;
        }
        listVocabularioPrefabs.emplace_back(tile);
        // Both texts must exist for this index. With three phonetic texts and two translations,
        // the third picture (i = 2) gets neither and is logged as number 3.
        if (i < listFonetics.size() && i < listTranslations.size()) {
            if (vp && vp->txtFonetica) vp->txtFonetica->setText(listFonetics[i]);
            if (vp && vp->txtTraduccion) vp->txtTraduccion->setText(listTranslations[i]);
        } else {
            // A picture without its word keeps an empty tile; the pictures after it still get theirs.
            TavrinDebug::Log("Vocabulario: no hay palabra para el dibujo " + std::to_string(i + 1));
        }
        // Hidden first, so the old picture can't show together with the tile even if destruction
        // takes effect later.
        s->setActive(false);
        eng::engine().destroy(s.get());
    }
}

// Draws positions without putting them back, so each pool entry is used once. showElements must
// have filled the pool; when it runs out, the remaining draggables stay where they are.
void VocabularyScript::showDraggablesAtRandomPositionsAtPage(Page& page) {
    for (auto& o : page.listDraggablesPrefabs) {
        auto* ds = o ? o->getComponent<DraggableScript>() : nullptr;
        if (!ds || listAvailablePositions.empty()) continue;
        int i = eng::random().range(0, int(listAvailablePositions.size()));
        ds->showDraggableAtPosition(listAvailablePositions[size_t(i)]);
        listAvailablePositions.erase(listAvailablePositions.begin() + i);
        // Read after the draggable has been placed, so the ghost follows it to its new spot.
        if (ds->placeHolderPrefab) ds->placeHolderPrefab->setLocalPosition(o->localPosition());
    }
}

// Only object references come from the data. The element and card are assigned by showElements,
// and without an element the tile has no sound.
void VocabularyPrefabScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "prefab", prefab);
    ctx.ref(d, "audioSourceStatic", audioSourceStatic);
    ctx.ref(d, "sprImagen", sprImagen);
    ctx.ref(d, "txtFonetica", txtFonetica);
    ctx.ref(d, "txtTraduccion", txtTraduccion);
    ctx.ref(d, "sprCaja", sprCaja);
}

const eng::HandlerTable& VocabularyPrefabScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &VocabularyPrefabScript::onDown)
                              .on("onRelease", &VocabularyPrefabScript::onRelease);
    return t;
}

void VocabularyPrefabScript::onDown() {
    down = true;
}

void VocabularyPrefabScript::onRelease() {
    // A release counts only after a press on this tile, and the flag is cleared before any early
    // return, so one press gives at most one playback.
    if (!down) return;
    down = false;
    std::string sound = eStatic ? eStatic->getSoundForLanguage(GameState::Instance().activeUserLanguaje) : "";
    if (sound.empty()) {
        eng::Log::info("No hay sonido...");
        return;
    }
    // The scaling applies to the whole tile, or to this object when no prefab is set.
    if (auto* b = sprCaja ? sprCaja->gameObject()->getComponent<ButtonScript>() : nullptr)
        b->effectScale(prefab ? prefab.get() : gameObject(), false);
    playSound();
}

std::string VocabularyPrefabScript::soundAddress() const {
    std::string file = eStatic ? eStatic->getSoundForLanguage(GameState::Instance().activeUserLanguaje) : "";
    return file.empty() ? std::string() : cardFolderSoundAddress(card.get(), file);
}

// Does nothing without a sound name or while the source is playing. A clip already held is played
// at once; otherwise a coroutine loads it first.
void VocabularyPrefabScript::playSound() {
    std::string file = eStatic ? eStatic->getSoundForLanguage(GameState::Instance().activeUserLanguaje) : "";
    if (file.empty() || wordsaudio::isPlaying(audioSourceStatic)) return;
    if (audioSourceStatic && audioSourceStatic->clip) {
        audioSourceStatic->play();
        eng::Log::info("Vocabulario: suena " + soundAddress());
        return;
    }
    startStep(loadSoundAndPlay());
}

eng::Step VocabularyPrefabScript::loadSoundAndPlay() {
    std::string address = soundAddress();
    if (address.empty() || !audioSourceStatic) co_return;
    co_await loadClipInto(audioSourceStatic, address, true);
    // The source is tested again because it may have gone away during the wait.
    if (audioSourceStatic && audioSourceStatic->isPlaying()) eng::Log::info("Vocabulario: suena " + address);
}

// Differs from loadSoundAndPlay only in the last argument, so the clip is loaded without being
// started; a later playSound then finds it ready.
eng::Step VocabularyPrefabScript::loadSound() {
    std::string address = soundAddress();
    if (address.empty() || !audioSourceStatic) co_return;
    co_await loadClipInto(audioSourceStatic, address, false);
}

// Never loads anything: a tile without a clip stays silent. The state is tested after the delay,
// so a sound started meanwhile isn't restarted.
eng::Step VocabularyPrefabScript::playSoundWithDelay(float delay) {
    co_await eng::seconds(delay);
    if (audioSourceStatic && audioSourceStatic->clip && !audioSourceStatic->isPlaying())
        audioSourceStatic->play();
}

void VocabularyPrefabScript::stopSound() {
    wordsaudio::stop(audioSourceStatic);
}

// Uses the element's y unchanged, without the 30 units that showElements subtracts.
void VocabularyPrefabScript::showStatics() {
    if (prefab && eStatic)
        prefab->setLocalPosition({eStatic->posInitialX, eStatic->posInitialY, float(eStatic->posInitialZ)});
}

void VocabularyPrefabScript::showStaticAtPosition(eng::Vec3 position) {
    if (prefab) prefab->setLocalPosition(position);
}
