/*
 * Runs the pairs screen as a chain of timed steps around a MemoryBoard. showElements deals a page
 * and builds its board, and closing the instruction box, or the end of the deal on later pages,
 * starts ReverseCards. That step shows the faces and arms a countdown that update() runs down; the
 * cards then turn back, and unPauseGame opens play. Card releases go to onReleaseMemory, which
 * counts successes and fails on the page. randomList and board_ share one index per card, so they
 * must be rebuilt together.
 */
#include "activities/words/MemoryScript.h"

#include "activities/words/GridLoaders.h"
#include "activities/words/MemoryDeal.h"
#include "activities/words/WordsAudio.h"
#include "activities/words/WordsCommon.h"

#include "viewer/CounterScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using memory::Phase;

void MemoryScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    GeneralControllerScript::load(d, ctx);
    ctx.ref(d, "audioSourceFlipCards", audioSourceFlipCards);
    ctx.ref(d, "audioSourceCountDown", audioSourceCountDown);
    ctx.ref(d, "audioSourceShowCards", audioSourceShowCards);
    eng::getClip(d, "audioClipShowCards", audioClipShowCards);
    eng::getClip(d, "audioClioReverseCards", audioClioReverseCards);
}

const eng::HandlerTable& MemoryScript::handlers() const {
    // Built on the first call and shared by every instance; extending the base table keeps the
    // inherited handlers reachable.
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("clickInfoBox", &MemoryScript::clickInfoBox)
                              .on("goBack", &MemoryScript::goBack);
    return t;
}

void MemoryScript::createCellPrefabsMemory() {
    gridloaders::createCellPrefabsMemory(*this);
}
void MemoryScript::loadCardMemory() {
    gridloaders::loadCardMemory(*this);
}

void MemoryScript::initPages() {
    selectRandomPages(kPagesToShow);
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    currentPage = listPages.front();
    currentPage->showing = true;
}

// initPages comes before calculateMaxSuccess, which sums over the pages left in listPages.
void MemoryScript::start() {
    if (!initCard()) return; // initCard shows the first page, which deals it
    initPages();
    couples = card ? card->numCouples : 0;
    startStep(playSoundShowCards(0));
    calculateMaxSuccess();
    // The integer division counts pairs: 12 cards give 6 * 0.2 * 2 = 2.4 seconds before the box
    // appears.
    startStep(showInfoBoxWithDelay(float(randomList.size() / 2) * 0.2f * 2));
}

// Deals the current page: the requested pairs are clamped to the available pictures, the cards are
// created and laid out, and a new board is built from their faces.
void MemoryScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    if (!card->imageBackground.empty() && sprBackground) {
        if (spriteCollectionData) sprBackground->setAtlas(spriteCollectionData);
        sprBackground->setSprite(UtilitiesViewers::stringWithoutExtension(card->imageBackground));
        sprBackground->sortingOrder = 0;
        sprBackground->rendererEnabled = true;
    }
    listTouchedTouchablesPrefabs.clear();
    int want = card->numCouples;
    int pageCouples = memory::couplesFor(want, int(page->listTouchablesPrefabs.size()));
    if (pageCouples != want)
        TavrinDebug::Log(TavrinDebug::LOGWARNING, "Memory: txtMemCouples " + std::to_string(want) + " con " +
                                                      std::to_string(page->listTouchablesPrefabs.size()) +
                                                      " tocables; se reparten " +
                                                      std::to_string(pageCouples) + " (" + cardFileName() +
                                                      ", pagina " + std::to_string(page->numPage) + ")");
    page->successGoals = int(page->listTouchablesPrefabs.size());
    memorydeal::createParityCards(*this, *page, pageCouples);
    // One success is one pair, so the goal is half the cards: 12 cards give 6.
    page->successGoals = int(page->listTouchablesPrefabs.size()) / 2;

    memorydeal::Options opt;
    opt.mainController = gameObject();
    startStep(memorydeal::showMemoryTouchables(*this, currentPage, randomList, opt));
    // Faces are collected in randomList order because indexOf passes list positions to the board.
    // A card without a touchable still adds an empty string, which keeps the later indexes
    // aligned. The list must therefore be filled by the time startStep returns.
    std::vector<std::string> faces;
    for (auto& c : randomList) {
        auto* ts = memorydeal::touchableOf(c);
        faces.push_back(ts && ts->eTouchable ? ts->eTouchable->imageName : std::string());
    }
    // The new board starts in Phase::Dealing, so taps are refused until the memorise phase has
    // ended.
    board_ = memory::MemoryBoard(std::move(faces));
    showReverseCards();
    // Later pages have no instruction box before them: their faces are shown once the deal is over.
    if (firstDealDone_) startStep(memoriseAfterDeal(int(randomList.size())));
    firstDealDone_ = true;
}

// Takes the place of the box's close on later pages: it waits for the deal to end, then goes
// through the same phases as clickInfoBox.
eng::Step MemoryScript::memoriseAfterDeal(int count) {
    co_await eng::seconds(memorydeal::dealDuration(count));
    board_.setPhase(Phase::Closing);
    unlockCards();
    co_await ReverseCards();
}

// Compares object identity and returns -1 for an unknown card, which MemoryBoard::tap refuses.
int MemoryScript::indexOf(const eng::GameObject* card) const {
    for (size_t i = 0; i < randomList.size(); ++i)
        if (randomList[i].get() == card) return int(i);
    return -1;
}

// Serves both the deal and the end of the memorise phase. The unpause waits for the last card to
// turn: 12 cards at 0.06 give 0.72 seconds. Only the phase tells unPauseGame which of the two
// cases it is in.
void MemoryScript::showReverseCards() {
    eng::Log::info("ESTOY EN SHOWREVERSECARDS");
    memorydeal::showBacks(*this, randomList);
    startStep(playSoundReverseCards(0));
    startStep(unPauseGame(float(randomList.size()) * memory::kFlipStep));
}

void MemoryScript::showRealImageCards() {
    eng::Log::info("ESTOY EN showRealImageCards");
    // Stops the rest of update() while the faces are up; the memorise countdown runs ahead of that
    // pause check and goes on.
    GameState::Instance().gamePaused = true;
    memorydeal::showFaces(*this, randomList);
}

eng::Step MemoryScript::ReverseCards() {
    co_await eng::seconds(1);
    // counter and lastTime are set together after the wait, so the first subtraction in update()
    // does not include time from before the faces came up.
    counterToReverseStarted = true;
    counter = kTimeToReverse;
    lastTime = eng::time();
    board_.setPhase(Phase::Memorise);
    showRealImageCards();
}

eng::Step MemoryScript::unPauseGame(float delay) {
    co_await eng::seconds(delay);
    GameState::Instance().gamePaused = false;
    // Taps are taken once every card lies face down after the memorise phase.
    if (board_.phase() == Phase::TurningBack) board_.setPhase(Phase::Play);
}

eng::Step MemoryScript::showInfoBoxWithDelay(float time) {
    co_await eng::seconds(time);
    wordsaudio::pause(audioSourceFlipCards);
    showInfoBox();
    // The phase moves forward only from Dealing, so a later phase is not pulled back.
    if (board_.phase() == Phase::Dealing) board_.setPhase(Phase::InfoBox);
}

eng::Step MemoryScript::playSoundShowCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::play(audioSourceShowCards);
}

eng::Step MemoryScript::playSoundReverseCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::play(audioSourceShowCards);
}

void MemoryScript::clickInfoBox(eng::GameObject*) {
    // infoShow is already set once the first close has been accepted. Later closes only resume the
    // counter and hide the box, without starting the memorise phase again.
    if (infoShow) {
        resumeCounter();
        hideInfoBox();
        return;
    }
    hideInfoBox();
    // The memorise phase waits for a close that the box accepted.
    if (!infoShow) return;
    board_.setPhase(Phase::Closing);
    startStep(ReverseCards());
    unlockCards();
}

void MemoryScript::update() {
    // Runs before the splash and pause checks because showRealImageCards has paused the game. Each
    // frame takes off the time since the last one: from 2 seconds, frames of 0.5 end it on the
    // fourth.
    if (counterToReverseStarted) {
        counter -= eng::time() - lastTime;
        lastTime = eng::time();
        if (counter <= 0) {
            eng::Log::info("showReverseCards");
            counterToReverseStarted = false;
            // Must be set before showReverseCards, whose delayed unPauseGame opens play only from
            // TurningBack.
            board_.setPhase(Phase::TurningBack);
            showReverseCards();
            // With the instruction box open the time counter is not started here.
            if (!infoBoxPrefab || !infoBoxPrefab->activeInHierarchy()) {
                if (counterPrefab) startCounter();
            }
        }
    }
    if (successSplashShowing) return;
    auto& gs = GameState::Instance();
    if (gs.gameOver) {
        board_.setPhase(Phase::Over);
        pauseCounter();
        stopAudioCountDown();
        showExitoSplash();
        return;
    }
    if (gs.gamePaused) return;
    // Added time can lift the counter back to 10 or more, where the count-down sound no longer
    // belongs.
    if (wordscommon::counterRunning(*this) && wordscommon::counterOf(*this)->getCounter() >= 10)
        stopAudioCountDown();
    GeneralControllerScript::update();
}

// Turns up the released card and, when it is the second, judges the two after a short wait. The
// first card ends the step at once and stays in listTouchedTouchablesPrefabs for the next release
// to find.
eng::Step MemoryScript::onReleaseMemory(TouchableScript& t) {
    eng::GameObject* self = t.gameObject();
    int index = indexOf(self);
    // tap() stands last because it changes the board: the short-circuit keeps it from turning a
    // card up when an earlier test already refuses.
    if (listTouchedTouchablesPrefabs.size() >= 2 || counterToReverseStarted || !t.enabled ||
        board_.tap(index) == memory::MemoryBoard::Tap::Refused) {
        co_await eng::nextFrame();
        co_return;
    }
    t.playSoundShowCard();
    listTouchedTouchablesPrefabs.emplace_back(self);
    if (auto* box = self->getComponent<eng::BoxCollider>()) box->enabled = false;
    t.showTouchableImage(self->getComponent<eng::Sprite>());
    if (listTouchedTouchablesPrefabs.size() < 2) co_return;

    // Copied out of the shared list, which showElements may clear during the waits below.
    eng::Ref<eng::GameObject> a = listTouchedTouchablesPrefabs[0], b = listTouchedTouchablesPrefabs[1];
    auto* ta = memorydeal::touchableOf(a);
    auto* tb = memorydeal::touchableOf(b);
    // The counters follow this test, while board_ compares image names in resolve(), so both must
    // agree on what makes a pair.
    bool pair =
        ta && tb && ta->eTouchable && tb->eTouchable && t.checkMemoryParity(*ta->eTouchable, *tb->eTouchable);
    // Taken before the waits, so the result is credited to the page on which the cards were
    // turned.
    Page* page = currentPage.get();
    if (pair) {
        co_await eng::seconds(0.5f);
        if (page) page->successCounter += 1;
        wordscommon::increaseCounter(*this, getCounterTimeToAddWhenSuccess());
        memorydeal::setColliders({a, b}, false);
        t.playAudioSuccess();
        for (auto& o : {a, b})
            if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->sortingOrder += 1;
        if (auto* x = memorydeal::touchableOf(a)) x->effectScaleUpDown(1.2f, 0.5f);
        if (auto* x = memorydeal::touchableOf(b)) x->effectScaleUpDown(1.2f, 0.5f);
    } else {
        co_await eng::seconds(1);
        if (page) page->fails += 1;
        // A failed pair gets its colliders back so both cards can be tapped again; a found pair
        // keeps them off.
        memorydeal::setColliders({a, b}, true);
        for (auto& o : {a, b})
            if (auto* x = memorydeal::touchableOf(o)) x->showCeldaImage(o->getComponent<eng::Sprite>());
        t.playAudioFail();
    }
    // The list and the board both hold the two open cards and each refuses a third, so they must
    // be emptied together.
    listTouchedTouchablesPrefabs.clear();
    board_.resolve();
}

// Sums the goals that calculateStars measures against. A page already shown has its real goal, and
// the others are worked out as showElements would: 6 pairs asked with 4 pictures count as 4.
void MemoryScript::calculateMaxSuccess() {
    maxSuccessFor3Stars = 0;
    int want = card ? card->numCouples : 0;
    for (auto& p : listPages)
        maxSuccessFor3Stars += p->showing || p.get() == currentPage.get()
                                   ? p->successGoals
                                   : memory::couplesFor(want, int(p->listTouchablesPrefabs.size()));
}

int MemoryScript::calculateStars() {
    int s = 0, f = 0;
    // With an empty listPages the current page alone supplies the totals.
    if (listPages.empty() && currentPage) {
        s = currentPage->successCounter;
        f = currentPage->fails;
    }
    for (auto& p : listPages) {
        s += p->successCounter;
        f += p->fails;
    }
    stars = memory::stars(s, f, maxSuccessFor3Stars);
    return stars;
}

void MemoryScript::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

void MemoryScript::goBack() {
    startStep(goBackWithLoadingScene());
}
void MemoryScript::unlockCards() {
    memorydeal::setColliders(randomList, true);
}
void MemoryScript::lockCards() {
    memorydeal::setColliders(randomList, false);
}
void MemoryScript::stopAudioCountDown() {
    wordsaudio::stop(audioSourceCountDown);
}
