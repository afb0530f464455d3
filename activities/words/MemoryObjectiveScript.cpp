/*
 * Runs a memory card where the player looks for the cards that the page's objective names, not for
 * pairs. start picks the pages, opens the instruction box and begins the time before the cards
 * turn over; showElements deals a page and builds board_ from it. From then on update drives the
 * clock and the end of pages, while onReleaseMemoryObjectives judges each tap. randomList and
 * board_ share one order, so a card's index must mean the same in both. The pause and game-over
 * flags live in GameState.
 */
#include "activities/words/MemoryObjectiveScript.h"

#include "activities/words/GridLoaders.h"
#include "activities/words/MemoryDeal.h"
#include "activities/words/WordsAudio.h"
#include "activities/words/WordsCommon.h"

#include "viewer/CounterScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

void MemoryObjectiveScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "sprBackground", sprBackground);
    ctx.ref(d, "audioSourceFlipCards", audioSourceFlipCards);
    ctx.ref(d, "audioSourceCountDown", audioSourceCountDown);
    eng::getClip(d, "audioClipShowCards", audioClipShowCards);
    eng::getClip(d, "audioClioReverseCards", audioClioReverseCards);
}

const eng::HandlerTable& MemoryObjectiveScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("clickInfoBox", &MemoryObjectiveScript::clickInfoBox)
                              .on("goBack", &MemoryObjectiveScript::goBack);
    return t;
}

void MemoryObjectiveScript::createCellPrefabsMemory() {
    gridloaders::createCellPrefabsMemory(*this);
}
void MemoryObjectiveScript::loadCardMemory() {
    gridloaders::loadCardMemory(*this);
}

void MemoryObjectiveScript::initPages() {
    selectRandomPages(kPagesToShow);
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    currentPage = listPages.front();
    currentPage->showing = true;
}

void MemoryObjectiveScript::start() {
    if (!initCard()) return;
    initPages();
    couples = card ? card->numCouples : 0;
    showBackground();
    if (counterPrefab) initCounter(60, true, false);
    calculateMaxSuccess();
    showInfoBox();
    // Begins the first phase, whose end update detects.
    startStep(ReverseCards());
}

// The sprite goes to order -1, behind the cards, which the deal puts at 2. A collider is added
// only when the card scrolls, and only if there is none yet, so a repeated call adds no second
// one.
void MemoryObjectiveScript::showBackground() {
    if (!card || card->imageBackground.empty() || !sprBackground) return;
    auto* s = sprBackground->getComponent<eng::Sprite>();
    if (!s) return;
    if (spriteCollectionData) s->setAtlas(spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(card->imageBackground));
    s->rendererEnabled = true;
    s->sortingOrder = -1;
    if (HasScroll && !sprBackground->getComponent<eng::BoxCollider>()) {
        auto* box = sprBackground->addComponent<eng::BoxCollider>();
        box->size = s->bounds().size();
    }
}

// The order matters: the deal fills randomList before its first wait, showObjective then marks the
// right cards, and only after that can the marks be copied, in list order, into the board. If
// cards 1 and 4 of six are right, the board receives false, true, false, false, true, false.
void MemoryObjectiveScript::showElements() {
    Page* page = currentPage.get();
    if (!page) return;
    eng::Log::info("Recorriendo item pagina: " + std::to_string(page->numPage) +
                   ".ListTouchables.Count: " + std::to_string(page->listTouchablesPrefabs.size()));
    // Lets update report the end of the new page if it has nothing to find.
    pageEndPending_ = false;
    memorydeal::Options opt;
    // Steps are 1.1 times the card size; colliders stay as they are and the cards' own sounds are
    // not loaded by the deal.
    opt.stepsByIncrement = false;
    opt.lockAndLoadSound = false;
    opt.mainController = controller;
    eng::Log::info("Numero de tocables -> " + std::to_string(page->listTouchablesPrefabs.size()));
    startStep(memorydeal::showMemoryTouchables(*this, currentPage, randomList, opt));
    showObjective();
    std::vector<bool> correct;
    for (auto& c : randomList) {
        auto* ts = memorydeal::touchableOf(c);
        correct.push_back(ts && ts->correctOne);
    }
    board_ = memory::ObjectiveBoard(std::move(correct));
    // The cards to find are the distinct cards that the objective names.
    page->successGoals = board_.goal();
    if (page->pageContainer) page->pageContainer->setActive(true);
}

void MemoryObjectiveScript::showObjective() {
    Page* page = currentPage.get();
    // Cleared first, so a page without an objective does not keep the one before.
    objetivo.reset();
    auto* first = page->listObjectivesPrefabs.empty() ? nullptr : page->listObjectivesPrefabs.front().get();
    auto* os = first ? first->getComponent<ObjectiveScript>() : nullptr;
    if (!os || !os->eObjective) {
        eng::Log::warning("*** ATENCION!!! PAGINA SIN OBJETIVO. ESTO ES UN ERROR. *** (" + cardFileName() +
                          (page ? ", pagina " + std::to_string(page->numPage) : std::string()) + ")");
        return;
    }
    objetivo = os->eObjective;
    if (auto* box = first->getComponent<eng::BoxCollider>()) box->enabled = false;
    if (objetivo->listTouchablesIds.empty()) {
        eng::Log::info("*** ATENCION!!! HAY UN OBJETIVO SIN TOUCHABLE ASOCIADOS. ESTO ES UN ERROR. ***");
        return;
    }
    // Marks a touchable when its id is among those the objective lists. Marks are only set here,
    // never taken away.
    for (auto& t : page->listTouchablesPrefabs) {
        auto* ts = memorydeal::touchableOf(t);
        if (!ts || !ts->eTouchable) continue;
        for (auto& id : objetivo->listTouchablesIds)
            if (ts->eTouchable->id == id) ts->correctOne = true;
    }
}

// Compares object identity, not content. The result is the index board_.pick expects, or -1 for a
// card outside the list.
int MemoryObjectiveScript::indexOf(const eng::GameObject* card) const {
    for (size_t i = 0; i < randomList.size(); ++i)
        if (randomList[i].get() == card) return int(i);
    return -1;
}

// Turns the cards to their backs and makes them touchable again, including those found earlier and
// locked. The pause is lifted once the flips have had their turns: 10 cards x 0.06 = 0.6 s.
void MemoryObjectiveScript::showReverseCards() {
    memorydeal::setColliders(randomList, true);
    memorydeal::showBacks(*this, randomList);
    startStep(playSoundReverseCards(0));
    startStep(unPauseGame(float(randomList.size()) * memory::kFlipStep));
}

void MemoryObjectiveScript::showRealImageCards() {
    // Holds play while the faces show; the unPauseGame step of a later showReverseCards can lift
    // it.
    GameState::Instance().gamePaused = true;
    memorydeal::showFaces(*this, randomList);
}

eng::Step MemoryObjectiveScript::ReverseCards() {
    co_await eng::seconds(0);
    counterToReverseStarted = true;
    counter = kTimeToReverse;
    // Taken together with counter, so the first update subtracts only the time since this moment.
    lastTime = eng::time();
    showReverseCards();
}

eng::Step MemoryObjectiveScript::unPauseGame(float delay) {
    co_await eng::seconds(delay);
    // While the instruction box is shown the gate is the box's; it clears it when it closes.
    if (infoBoxPrefab && infoBoxPrefab->activeInHierarchy()) co_return;
    GameState::Instance().gamePaused = false;
}

eng::Step MemoryObjectiveScript::showInfoBoxWithDelay(float time) {
    co_await eng::seconds(time);
    // Stops the flip sound from running on under the box.
    wordsaudio::pause(audioSourceFlipCards);
    showInfoBox();
}

eng::Step MemoryObjectiveScript::playSoundShowCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::playClip(audioSourceFlipCards, audioClipShowCards);
}

eng::Step MemoryObjectiveScript::playSoundReverseCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::playClip(audioSourceFlipCards, audioClioReverseCards);
}

void MemoryObjectiveScript::clickInfoBox(eng::GameObject*) {
    // Read before hideInfoBox, because the last test needs the value from both before and after
    // the call.
    bool first = !infoShow;
    if (infoShow) resumeCounter();
    hideInfoBox();
    // A first close after the first phase starts the count-down the phase could not start.
    if (first && infoShow && firstPhaseOver_ && counterPrefab) startCounter();
}

// The tests run from the strongest to the weakest. The first phase is timed before any of them, so
// it goes on even while the game is paused. Game over comes before the pause test, so the end
// still shows in a paused game. The base update is reached only on frames that none of the earlier
// branches took.
void MemoryObjectiveScript::update() {
    if (counterToReverseStarted) {
        counter -= eng::time() - lastTime;
        lastTime = eng::time();
        if (counter <= 0) {
            counterToReverseStarted = false;
            firstPhaseOver_ = true;
            showReverseCards();
            // With the box still open the count-down waits, and clickInfoBox starts it on the
            // first close, thanks to firstPhaseOver_.
            if ((!infoBoxPrefab || !infoBoxPrefab->activeInHierarchy()) && counterPrefab) startCounter();
        }
    }
    if (successSplashShowing) return;
    auto& gs = GameState::Instance();
    if (gs.gameOver) {
        pauseCounter();
        stopAudioCountDown();
        showExitoSplashDelayed();
        return;
    }
    if (gs.gamePaused) return;
    if (wordscommon::counterRunning(*this)) {
        if (memory::countDownSoundPlays(wordscommon::counterOf(*this)->getCounter()))
            playAudioCountDown();
        else
            stopAudioCountDown();
    }
    // A page with nothing to find is over at once.
    if (currentPage && currentPage->successGoals == 0 && !pageEndPending_) {
        // Without this flag the same empty page would be completed again on each frame until the
        // next one is shown.
        pageEndPending_ = true;
        eng::Log::info("Pagina sin cartas que encontrar: se da por completada");
        if (checkCompletedCard()) {
            // The end screen follows on a later update, through the game-over branch above.
            gs.gameOver = true;
            pauseCounter();
        } else {
            startStep(showNextPageDelayed());
        }
        return;
    }
    ViewerController::update();
}

// Judges one tapped card over several frames. A right card is counted, stays face up and keeps its
// collider off. A wrong one turns all cards over and throws away the page's finds: after three
// right cards and a miss, successCounter is 0 again. The card must outlive the waits, since it is
// held by reference.
eng::Step MemoryObjectiveScript::onReleaseMemoryObjectives(TouchableScript& t) {
    eng::GameObject* self = t.gameObject();
    t.playSoundShowCard();
    listTouchedTouchablesPrefabs.emplace_back(self);
    // Off at once, so a second tap does not reach the card while this one is judged; a miss
    // switches it on again.
    if (auto* box = self->getComponent<eng::BoxCollider>()) box->enabled = false;
    bool right = t.checkContainer();
    Page* page = currentPage.get();
    int index = indexOf(self);
    if (right) {
        board_.pick(index);
        if (page) page->successCounter += 1;
        const std::string& lang = GameState::Instance().activeUserLanguaje;
        // A success sound of the card's own in the user's language takes precedence over the
        // general one.
        if (t.eTouchable && t.eTouchable->successSound && t.eTouchable->successSound->find(lang))
            startStep(loadSoundType(*t.eTouchable, t.eTouchable->successSound));
        else
            t.playAudioSuccess();
        t.showTouchableImage(self->getComponent<eng::Sprite>());
        co_await eng::seconds(0.5f);
        co_return;
    }
    if (page) page->fails += 1;
    if (auto* box = self->getComponent<eng::BoxCollider>()) box->enabled = true;
    co_await eng::seconds(0.5f);
    // A miss takes 0.5 + 1 + 0.5 = 2 s; cards solved by sound skip the picture and take 1 s.
    if (!(card && card->solutionBySound)) {
        t.showCeldaImage(self->getComponent<eng::Sprite>());
        t.showTouchableImage(self->getComponent<eng::Sprite>());
        co_await eng::seconds(1);
    }
    showReverseCards();
    t.playAudioFail();
    if (currentPage) currentPage->successCounter = 0;
    // Reset together with successCounter, so that board and page agree that nothing is found.
    board_.reset();
    co_await eng::seconds(0.5f);
}

void MemoryObjectiveScript::calculateMaxSuccess() {
    maxSuccessFor3Stars = 0;
    for (auto& p : listPages)
        maxSuccessFor3Stars += p->successGoals;
}

// Compares the finds with the maximum. With a maximum of 10, ten finds give 3 stars, five to nine
// give 2, one to four give 1 and none gives 0. An odd maximum rounds upwards: of 5, three are
// needed for 2 stars. A maximum of 0 with no finds gives 3.
int MemoryObjectiveScript::calculateStars() {
    int s = 0;
    // The current page counts by itself only when there is no page list; otherwise it would be
    // added twice.
    if (listPages.empty() && currentPage) s = currentPage->successCounter;
    for (auto& p : listPages)
        s += p->successCounter;
    if (s == maxSuccessFor3Stars) return 3;
    if (maxSuccessFor3Stars * 0.5f <= s) return 2;
    return s > 0 ? 1 : 0;
}

// Removes one random card per pass until `couples` remain: 9 cards and 6 couples take three
// passes. The size is read again each time because erasing shifts the later cards down. The test
// for an empty list ends the loop if couples is negative.
void MemoryObjectiveScript::DeleteRandomCards(Page& page) {
    while (int(page.listTouchablesPrefabs.size()) > couples && !page.listTouchablesPrefabs.empty()) {
        int count = int(page.listTouchablesPrefabs.size());
        int i = eng::random().range(0, count - 1);
        eng::Log::info("indexToDelete: " + std::to_string(i) +
                       ", page.ListTouchables.: " + std::to_string(count));
        page.listTouchablesPrefabs.erase(page.listTouchablesPrefabs.begin() + i);
    }
}

void MemoryObjectiveScript::goBack() {
    startStep(goBackWithLoadingScene());
}

void MemoryObjectiveScript::playAudioCountDown() {
    // update asks for this on each frame of the final seconds; without the test the sound would
    // restart every time.
    if (!wordsaudio::isPlaying(audioSourceCountDown)) wordsaudio::play(audioSourceCountDown);
}
void MemoryObjectiveScript::stopAudioCountDown() {
    wordsaudio::stop(audioSourceCountDown);
}
