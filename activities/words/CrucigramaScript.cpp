/*
 * Plays the crossword: start() picks the pages, showElements() places the clues and builds a row
 * of boxes for each, and a tap on a clue selects it and brings in the keyboard. Keys arrive
 * through listener_, go to the clue's CrosswordClue, and the result decides which boxes are
 * redrawn. A full word goes through checkWord() to resetWord() or successWord(), which run over
 * several frames. The model in clues_ and the boxes in the clue's TouchableScript are kept in step
 * by index, and selectedTouchable says which clue the keys belong to until the keyboard has gone.
 */
#include "activities/words/CrucigramaScript.h"

#include "activities/words/CeldaCrucigrama.h"
#include "activities/words/GridLoaders.h"
#include "activities/words/KeyboardScript.h"
#include "activities/words/WordsAudio.h"
#include "activities/words/WordsCommon.h"
#include "activities/words/WordsText.h"

#include "viewer/CounterScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/TavrinDebug.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"

#include <cmath>

void CrucigramaScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "keyboardController", keyboardController);
    ctx.ref(d, "audioSourceCountDown", audioSourceCountDown);
    ctx.ref(d, "audioSourceResalte", audioSourceResalte);
    ctx.ref(d, "containerCrucigrama", containerCrucigrama);
}

const eng::HandlerTable& CrucigramaScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("goBack", &CrucigramaScript::goBack)
                              .on("clickInfoBox", &CrucigramaScript::clickInfoBox)
                              .on("playAudioSuccess", &CrucigramaScript::playAudioSuccess)
                              .on("playAudioFail", &CrucigramaScript::playAudioFail);
    return t;
}

void CrucigramaScript::loadCardCrucigrama() {
    gridloaders::loadCardCrucigrama(*this);
}
void CrucigramaScript::createCellPrefabsWordsearch() {
    gridloaders::createCellPrefabsWordsearch(*this);
}

void CrucigramaScript::onEnable() {
    // The callbacks hold a bare this, so the listener has to leave before the object goes; that is
    // why both onDisable() and onDestroy() call leave().
    listener_.join({[this](const std::string& l) { KeyboardController_onKeyPressed(l); },
                    [this] { KeyboardController_onShow(); }, [this] { KeyboardController_onHide(); },
                    [this] { KeyboardController_onCompleteShow(); },
                    [this] { KeyboardController_onCompleteHide(); }});
    eng::Log::info("Pongo el listener...");
}

void CrucigramaScript::onDisable() {
    listener_.leave();
    eng::Log::info("Quito el listener...");
}

void CrucigramaScript::onDestroy() {
    listener_.leave();
}

void CrucigramaScript::start() {
    if (!initCard()) return;
    selectRandomPages(kPagesToShow);
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    currentPage = listPages.front();
    currentPage->showing = true;
    if (pagesIndicator) pagesIndicator->setActive(listPages.size() > 1);
    for (auto& t : currentPage->listTouchablesPrefabs)
        if (auto* ts = t ? t->getComponent<TouchableScript>() : nullptr; ts && ts->eTouchable)
            listPositionsWord.push_back({ts->eTouchable->posInitialX, ts->eTouchable->posInitialY, 1});
    showInfoBox();
    // The container's height at rest, read before any scroll: checkForScroll() and checkWord()
    // both measure the way back from it.
    if (containerCrucigrama) posYContainer = containerCrucigrama->localPosition().y;
}

void CrucigramaScript::update() {
    if (successSplashShowing) return;
    auto& gs = GameState::Instance();
    // Game over is tested before the pause, so a game that ends while paused still gets its
    // splash.
    if (gs.gameOver) {
        pauseCounter();
        stopAudioCountDown();
        showExitoSplash();
        return;
    }
    if (gs.gamePaused) return;
    if (wordscommon::counterRunning(*this)) {
        // Runs every frame, so playAudioCountDown() starts the sound only when it is not already
        // playing. Time added by a solved word can lift the counter back to 10 or more, and then
        // the sound stops.
        if (wordscommon::counterOf(*this)->getCounter() < 10)
            playAudioCountDown();
        else
            stopAudioCountDown();
    }
    ViewerController::update();
}

// Without containerCrucigrama the page's own container serves. Otherwise the holder is looked up
// by name, "Pagina0" for numPage 0, and made on the spot when the container has no such child.
eng::GameObject* CrucigramaScript::pageHolder(const Page& page) {
    if (!containerCrucigrama) return page.pageContainer.get();
    std::string name = "Pagina" + std::to_string(page.numPage);
    auto* holder = containerCrucigrama->findChild(name);
    if (!holder) {
        eng::Log::warning("Crucigrama: falta el contenedor " + name + "; se crea");
        holder = eng::engine().createObject(name, containerCrucigrama.get());
    }
    return holder;
}

void CrucigramaScript::showElements() {
    Page* page = currentPage.get();
    if (!page) return;
    if (page->elementCellDefault) posYcelda = page->elementCellDefault->posInitialY;
    auto* holder = pageHolder(*page);
    // Only the shown page's holder stays in view: the clues of a page left behind go with it.
    if (containerCrucigrama)
        for (auto* c : containerCrucigrama->children())
            if (c->name().rfind("Pagina", 0) == 0) c->setActive(c == holder);
    if (holder) holder->setActive(true);

    for (auto& s : page->listStaticsPrefabs) {
        auto* ss = s ? s->getComponent<StaticScript>() : nullptr;
        if (!ss || !ss->eStatic) continue;
        ss->mainController = controller;
        s->setActive(true);
        ss->showStaticAtPosition(
            {ss->eStatic->posInitialX, ss->eStatic->posInitialY, float(ss->eStatic->posInitialZ)});
        if (holder) s->setParent(holder, true);
    }
    // row counts each clue shown, goals just those with boxes: with three clues and no solution
    // for the second, the boxes stand in rows 0 and 2 and goals is 2. The stars are later worked
    // out against that number.
    int goals = 0;
    int row = 0;
    for (auto& t : page->listTouchablesPrefabs) {
        auto* ts = t ? t->getComponent<TouchableScript>() : nullptr;
        if (!ts || !ts->eTouchable) continue;
        t->setActive(true);
        ts->mainController = controller;
        ts->showTouchableAtPosition(
            {ts->eTouchable->posInitialX, ts->eTouchable->posInitialY, float(ts->eTouchable->posInitialZ)});
        if (holder) t->setParent(holder, true);
        createCeldasForTouchableAndRow(t.get(), row, *page);
        if (!ts->listCeldasCrucigrama.empty()) ++goals;
        ++row;
    }
    // A clue without a solution has no boxes and cannot be solved: it is left out of the goal.
    page->successGoals = goals;
    if (goals == 0)
        eng::Log::warning("Crucigrama: ninguna pista tiene solucion; la pagina no se puede completar (" +
                          cardFileName() + ", pagina " + std::to_string(page->numPage) + ")");
}

// Builds the boxes and the typing model of one clue. The state is put together in a local variable
// and stored in clues_ at the end, once the boxes exist. An empty solution gives no boxes, and
// drawHint() then returns -1.
void CrucigramaScript::createCeldasForTouchableAndRow(eng::GameObject* touchablePrefab, int row,
                                                      const Page& itemPagina) {
    auto* ts = touchablePrefab->getComponent<TouchableScript>();
    const ElementCelda* d = currentPage ? currentPage->elementCellDefault.get() : nullptr;
    if (!ts || !ts->eTouchable) return;
    if (!d) {
        TavrinDebug::Log(TavrinDebug::LOGWARNING, "Crucigrama: la pagina " +
                                                      std::to_string(itemPagina.numPage) +
                                                      " no tiene CellElements (" + cardFileName() + ")");
        return;
    }
    std::string word = words::upper(ts->eTouchable->getLocalizedSolution());
    ClueState state{touchablePrefab, CrosswordClue(word)};
    ts->listCeldasCrucigrama.clear();
    auto* holder = pageHolder(itemPagina);
    eng::Vec3 origin{d->posInitialX, d->posInitialY, float(d->posInitialZ)};
    for (int i = 0; i < state.model.size(); ++i) {
        auto* box = eng::engine().instantiate(kCeldaCrucigramaPrefab);
        if (!box) {
            TavrinDebug::Log(std::string("Falta la plantilla ") + kCeldaCrucigramaPrefab);
            return;
        }
        // The pictures go on before anything is measured: the collider and the step from box to
        // box both come from the unselected sprite's size. With a sprite 60 wide and valueTag 2,
        // box 1 stands 180 right of the default cell.
        gridloaders::setCellLook(box, "sprBackgroundSelected", spriteCollectionData, d->imageSustitucionName);
        gridloaders::setCellLook(box, "sprBackgroundUnSelected", spriteCollectionData, d->imageName);
        gridloaders::fitColliderToSprite(box);
        auto* un = box->findChild("sprBackgroundUnSelected");
        auto* sprite = un ? un->getComponent<eng::Sprite>() : nullptr;
        eng::Vec2 size = sprite ? sprite->bounds().size() : eng::Vec2{};
        box->setLocalPosition(
            crossword::boxPosition(origin, size.x, size.y, row, ts->eTouchable->valueTag, i));
        auto* cell = box->getComponent<CeldaCrucigrama>();
        if (cell) {
            cell->letterGoal = state.model.letterGoal(i);
            cell->touchablePrefab = touchablePrefab;
            // The hint flag is known only once a box exists, so the model is made again with it;
            // the word is the same, so the goals stay equal. This must come before drawHint(), as
            // a new model has empty texts.
            state.model = CrosswordClue(word, cell->isHint);
        }
        if (holder) box->setParent(holder, true);
        ts->listCeldasCrucigrama.emplace_back(box);
    }
    // The drawn letter is set in the model and in the box, so both agree. The cursor still passes
    // over this box, and the typed letter replaces the hint.
    int k = state.model.drawHint(eng::random());
    if (k >= 0)
        if (auto* cell = ts->listCeldasCrucigrama[size_t(k)]->getComponent<CeldaCrucigrama>())
            cell->setLetter(cell->letterGoal);
    if (auto* s = stateOf(touchablePrefab))
        *s = std::move(state);
    else
        clues_.push_back(std::move(state));
}

// The pointer leads into clues_ and is good only until the vector grows, so do not keep it;
// resetWord() looks it up after its wait.
CrucigramaScript::ClueState* CrucigramaScript::stateOf(eng::GameObject* clue) {
    for (auto& s : clues_)
        if (s.clue.get() == clue) return &s;
    return nullptr;
}

const CrosswordClue* CrucigramaScript::clueModel(eng::GameObject* clue) const {
    for (auto& s : clues_)
        if (s.clue.get() == clue) return &s.model;
    return nullptr;
}

// A box without a CeldaCrucigrama is skipped, which makes the list shorter than the word;
// onKeyPressed() compares the two lengths before it uses an index from the model.
std::vector<CeldaCrucigrama*> CrucigramaScript::boxesOf(eng::GameObject* clue) const {
    std::vector<CeldaCrucigrama*> out;
    auto* ts = clue ? clue->getComponent<TouchableScript>() : nullptr;
    if (!ts) return out;
    for (auto& b : ts->listCeldasCrucigrama)
        if (auto* c = b ? b->getComponent<CeldaCrucigrama>() : nullptr) out.push_back(c);
    return out;
}

void CrucigramaScript::onReleaseTouchableCrucigrama(eng::GameObject* touchablePrefab) {
    // A tap is dropped while the keyboard reports that it is moving, and so is one on a clue
    // without boxes.
    if (keyboardController && keyboardController->moving()) return;
    auto* ts = touchablePrefab ? touchablePrefab->getComponent<TouchableScript>() : nullptr;
    if (!ts || ts->listCeldasCrucigrama.empty()) return;
    // Switching clues: the old clue's boxes go dark.
    if (selectedTouchable && selectedTouchable.get() != touchablePrefab)
        if (auto* old = selectedTouchable->getComponent<TouchableScript>())
            startStep(old->unselectCeldasCrucigrama());
    startStep(ts->selectCeldasCrucigrama());
    playAudioResalte();
    selectedTouchable = touchablePrefab;
    eng::Vec3 s = touchablePrefab->localScale();
    eng::TweenDef up;
    up.time = 0.5f;
    up.ease = eng::Ease::OutElastic;
    eng::scaleTo(touchablePrefab, {1.2f, 1.2f, s.z}, up);
    eng::TweenDef down;
    down.time = 0.2f;
    down.delay = 0.5f;
    down.ease = eng::Ease::Linear;
    eng::scaleTo(touchablePrefab, {1, 1, s.z}, down);
    indexCurrentCelda = 0;
    if (auto* st = stateOf(touchablePrefab)) st->model.select();
    if (keyboardController) {
        if (keyboardController->showing()) checkForScroll(); // already in: no show notice comes
        keyboardController->show();
    }
}

void CrucigramaScript::onKeyPressed(const std::string& letter) {
    if (!selectedTouchable) return;
    auto* st = stateOf(selectedTouchable.get());
    auto boxes = boxesOf(selectedTouchable.get());
    if (!st || boxes.size() != size_t(st->model.size())) return;
    // The model moves its cursor inside press(), so the box to redraw is the one from before.
    // Typing the second letter of a five letter word gives before 1 and a new cursor of 2: box 1
    // takes the letter, box 2 the marker.
    int before = st->model.cursor();
    auto result = st->model.press(letter);
    indexCurrentCelda = st->model.cursor();
    switch (result) {
    case CrosswordClue::Key::Ignored:
        return;
    case CrosswordClue::Key::Typed:
    case CrosswordClue::Key::Complete: {
        auto* box = boxes[size_t(before)];
        box->setLetter(letter);
        box->hideMarcador();
        if (box->isHint && box->txtLetter) box->txtLetter->color = {1, 1, 1, 1};
        // Typed leaves the cursor below size(), so the index is valid; on Complete it equals
        // size() and must not be used.
        if (result == CrosswordClue::Key::Typed)
            boxes[size_t(indexCurrentCelda)]->showMarcador();
        else
            checkWord();
        return;
    }
    case CrosswordClue::Key::Deleted:
        boxes[size_t(before)]->hideMarcador();
        boxes[size_t(indexCurrentCelda)]->setLetter("");
        boxes[size_t(indexCurrentCelda)]->showMarcador();
        return;
    }
}

void CrucigramaScript::checkWord() {
    auto* st = selectedTouchable ? stateOf(selectedTouchable.get()) : nullptr;
    if (!st) return;
    if (!st->model.isCorrect()) {
        startStep(resetWord(st->clue));
        return;
    }
    startStep(successWord(st->clue));
    // The container goes back to its start height: at 250 with posYContainer 100 the move is -150.
    if (containerCrucigrama) scrollContainer(posYContainer - containerCrucigrama->localPosition().y);
}

// Copies the model's texts to the boxes, up to the shorter of the two lists. With resetLook, the
// letters of hint boxes turn faint again, at alpha 0.3.
void CrucigramaScript::showTexts(ClueState& s, bool resetLook) {
    auto boxes = boxesOf(s.clue.get());
    for (int i = 0; i < int(boxes.size()) && i < s.model.size(); ++i) {
        boxes[size_t(i)]->setLetter(s.model.text(i));
        if (resetLook && boxes[size_t(i)]->isHint && boxes[size_t(i)]->txtLetter)
            boxes[size_t(i)]->txtLetter->color = {1, 1, 1, 0.3f};
    }
}

eng::Step CrucigramaScript::resetWord(eng::Ref<eng::GameObject> clue) {
    // Leaves the last letter in view for a moment before the word is cleared. The clue comes as a
    // Ref by value, since the coroutine outlives the call that started it.
    co_await eng::seconds(0.3f);
    playAudioFail();
    auto* st = stateOf(clue.get());
    if (!st) co_return;
    st->model.reset();
    showTexts(*st, true);
    // The cursor belongs to the clue being typed: another clue chosen meanwhile keeps its own.
    if (selectedTouchable.get() == clue.get()) {
        indexCurrentCelda = 0;
        auto boxes = boxesOf(clue.get());
        for (auto* b : boxes)
            b->hideMarcador();
        if (!boxes.empty()) boxes.front()->showMarcador();
    }
}

// The score, the extra time and the keyboard's hiding are handled before the first wait; the waits
// only space the boxes' bounce, 0.1 s apart, so a five letter word takes half a second.
eng::Step CrucigramaScript::successWord(eng::Ref<eng::GameObject> clue) {
    if (!clue) co_return;
    if (currentPage) currentPage->successCounter += 1;
    wordscommon::increaseCounter(*this, getCounterTimeToAddWhenSuccess());
    playAudioSuccess();
    auto* holder = currentPage ? pageHolder(*currentPage) : nullptr;
    if (auto* check = wordscommon::showCheck(clue->localPosition(), holder)) {
        float z = check->localScale().z;
        check->setLocalScale({0, 0, z});
        eng::TweenDef def;
        def.time = 0.3f;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(check, {0.7f, 0.7f, z}, def);
    }
    if (auto* ts = clue->getComponent<TouchableScript>()) ts->enabled = false;
    if (keyboardController) keyboardController->hide();
    for (auto* box : boxesOf(clue.get())) {
        // From here both backgrounds show the same picture, so the box keeps its look when
        // KeyboardController_onCompleteHide() unselects the clue.
        if (box->sprBackgroundUnSelected && box->sprBackgroundSelected) {
            auto name = box->sprBackgroundSelected->spriteName();
            if (box->sprBackgroundSelected->atlas())
                box->sprBackgroundUnSelected->setAtlas(box->sprBackgroundSelected->atlas());
            box->sprBackgroundUnSelected->setSprite(name);
        }
        auto* o = box->gameObject();
        float z = o->localScale().z;
        eng::TweenDef up;
        up.time = 0.3f;
        up.ease = eng::Ease::OutElastic;
        eng::scaleTo(o, {1.1f, 1.1f, z}, up);
        eng::TweenDef down = up;
        down.delay = 0.3f;
        eng::scaleTo(o, {1, 1, z}, down);
        co_await eng::seconds(0.1f);
    }
}

void CrucigramaScript::checkForScroll() {
    if (!selectedTouchable || !containerCrucigrama) return;
    // The clue's height is read in world space, the container's as a local position. The result is
    // a shift, not a target; scrollContainer() adds it to the local height.
    float cy = selectedTouchable->position().y;
    float value = crossword::scrollFor(cy, containerCrucigrama->localPosition().y, posYContainer);
    scrollContainer(value);
}

void CrucigramaScript::scrollContainer(float value) {
    if (!containerCrucigrama) return;
    eng::Vec3 p = containerCrucigrama->localPosition();
    float target = p.y + value;
    // The same move asked twice (a solved word and the keyboard's hide notice) is made once.
    if (scrolling_ && eng::tweenCount(containerCrucigrama.get()) > 0 &&
        std::abs(target - scrollTarget_) < 0.01f)
        return;
    if (std::abs(value) < 0.001f) return;
    eng::TweenDef def;
    def.time = 0.3f;
    def.ease = eng::Ease::InSine;
    def.local = true;
    eng::moveTo(containerCrucigrama.get(), {p.x, target, p.z}, def);
    // The repeat test compares targets because the shift shrinks while the container moves: going
    // from 250 to 100 the shift is -150, halfway at 175 it is -75, and both give the target 100.
    scrollTarget_ = target;
    scrolling_ = true;
}

// The clue stays selected until the keyboard is fully out, since the earlier hide notice still
// needs it in checkForScroll().
void CrucigramaScript::KeyboardController_onCompleteHide() {
    if (!selectedTouchable) return;
    if (auto* ts = selectedTouchable->getComponent<TouchableScript>())
        startStep(ts->unselectCeldasCrucigrama());
    selectedTouchable = nullptr;
}

// Also stores the result in stars; without a page it is 0.
int CrucigramaScript::calculateStars() {
    stars = currentPage ? crossword::stars(currentPage->successCounter, currentPage->successGoals) : 0;
    return stars;
}

void CrucigramaScript::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

bool CrucigramaScript::checkCompletedCard() {
    int num = currentPage ? currentPage->numPage : 0;
    eng::Log::info("currentPage.NumPager    ------------------>          " + std::to_string(num));
    eng::Log::info("listPages.Count    ------------------>          " + std::to_string(listPages.size()));
    return int(listPages.size()) == num + 1;
}

void CrucigramaScript::goBack() {
    startStep(goBackWithLoadingScene());
}

void CrucigramaScript::clickInfoBox(eng::GameObject*) {
    hideInfoBox();
    if (counterPrefab) resumeCounter();
}

void CrucigramaScript::playAudioSuccess() {
    wordsaudio::play(audioSourceSuccess);
}
void CrucigramaScript::playAudioFail() {
    wordsaudio::play(audioSourceFail);
}
void CrucigramaScript::playAudioResalte() {
    wordsaudio::play(audioSourceResalte);
}

void CrucigramaScript::playAudioCountDown() {
    if (!wordsaudio::isPlaying(audioSourceCountDown)) wordsaudio::play(audioSourceCountDown);
}

void CrucigramaScript::stopAudioCountDown() {
    wordsaudio::stop(audioSourceCountDown);
}
