/*
 * Plays a hangman page: it picks words from the page's objectives, lays each out as a row of cells
 * and passes key presses to game_, which decides what they reveal or miss and when a word ends.
 * The first accepted close of the info box starts getNewPalabra, which clears the board, takes one
 * objective from randomList and builds its cells. letterPressed then shows the result of a press
 * and either starts that coroutine again or ends the card through showExitoSplash. showElements
 * has to fill randomList and celda first, because the coroutine stops without them.
 */
#include "activities/words/AhorcadoScript.h"

#include "activities/words/CeldaScript.h"
#include "activities/words/GridLoaders.h"
#include "activities/words/WordsAudio.h"
#include "activities/words/WordsCommon.h"
#include "activities/words/WordsText.h"

#include "viewer/CounterScript.h"
#include "viewer/ObjectiveScript.h"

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
#include "engine/UI.h"

void AhorcadoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "audioSourceFlipCards", audioSourceFlipCards);
    ctx.ref(d, "audioSourceCountDown", audioSourceCountDown);
    ctx.ref(d, "aciertoAudio", aciertoAudio);
    ctx.ref(d, "falloAudio", falloAudio);
    ctx.refs(d, "teclado", teclado);
    eng::get(d, "modeApp", modeApp);
}

const eng::HandlerTable& AhorcadoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("clickInfoBox", &AhorcadoScript::clickInfoBox)
                              .on("letterPressed", &AhorcadoScript::letterPressed)
                              .on("goBack", &AhorcadoScript::goBack);
    return t;
}

void AhorcadoScript::loadCardAhorcado() {
    gridloaders::loadCardAhorcado(*this);
}
void AhorcadoScript::createCellPrefabHangman() {
    gridloaders::createCellPrefabHangman(*this);
}

void AhorcadoScript::start() {
    if (!initCard()) return;
    initPages();
    showInfoBox();
}

// Picks the page's words as a run of neighbouring objectives from a drawn start: with 10
// objectives, 4 words and a start of 3, objectives 3 to 6 are played. The loop indexes the list
// directly, so the start plus the word count must not pass the end of the list.
void AhorcadoScript::showElements() {
    Page* page = currentPage.get();
    if (!page) return;
    int count = int(page->listObjectivesPrefabs.size());
    int words = wordsToShowAhorcado;
    // A card may ask for more words than the page has objectives; 8 words on a page of 5 become 5,
    // which keeps the run inside the list.
    if (words > count) {
        TavrinDebug::Log("Ahorcado: txtWordsToResolve " + std::to_string(words) + " con " +
                         std::to_string(count) + " objetivos; se juegan " + std::to_string(count));
        words = count;
    }
    // This count only feeds the warning below. Objectives without a solution are not filtered out,
    // so they can still land in randomList.
    int playable = 0;
    for (auto& o : page->listObjectivesPrefabs) {
        auto* os = o ? o->getComponent<ObjectiveScript>() : nullptr;
        if (os && os->eObjective && !os->eObjective->getLocalizedSolution().empty()) ++playable;
    }
    if (words < 1 || playable == 0)
        TavrinDebug::Log(TavrinDebug::LOGWARNING, "Ahorcado: no hay palabras que jugar (" + cardFileName() +
                                                      ", pagina " + std::to_string(page->numPage) + ")");
    game_.setWords(std::max(words, 0));
    randomList.clear();
    if (words >= 1) {
        int s = HangmanGame::drawStart(count, words, eng::random());
        for (int i = s; i < s + words; ++i)
            randomList.push_back(page->listObjectivesPrefabs[size_t(i)]);
    }
    celda = page->elementCellDefault;
}

// While infoShow is false the box has not been dismissed yet, so the click closes it and, if that
// turns infoShow true, starts the first word. Later clicks only resume the counter and close the
// box.
void AhorcadoScript::clickInfoBox(eng::GameObject*) {
    if (!infoShow) {
        hideInfoBox();
        // The first word comes after a close that the box accepted.
        if (infoShow && game_.state() == HangmanGame::State::Idle && game_.wordsToShow() > 0) {
            // Told to the game before the coroutine starts, since that one waits 1.25 seconds
            // before it calls startWord.
            game_.wordPending();
            startStep(getNewPalabra());
        }
        return;
    }
    resumeCounter();
    hideInfoBox();
}

// Parts are found by name and numbered from 1, so k = 3 gives "ahorcado3". The result can be null,
// and callers check it.
eng::GameObject* AhorcadoScript::gallowsPart(int k) const {
    return eng::engine().find("ahorcado" + std::to_string(k));
}

// The public counters are copies, so this has to follow each change to game_ that they should
// show. resetAhoracado also relies on the copied index.
void AhorcadoScript::syncCounters() {
    fallos = game_.fallos();
    aciertos = game_.aciertos();
    solution = game_.solution();
    index = game_.index();
}

// Coroutine that swaps in the next word after 1.25 seconds. The board is cleared before the
// checks, so an early exit leaves it without cells.
eng::Step AhorcadoScript::getNewPalabra() {
    co_await eng::seconds(1.25f);
    resetAhoracado();
    if (randomList.empty() || !celda) {
        TavrinDebug::Log("Ahorcado: no queda palabra que mostrar");
        co_return;
    }
    // r stays valid until the erase near the end because nothing in between changes randomList.
    int r = HangmanGame::drawNext(int(randomList.size()), eng::random());
    objetivo = randomList[size_t(r)];
    auto* os = objetivo ? objetivo->getComponent<ObjectiveScript>() : nullptr;
    if (!os || !os->eObjective) co_return;
    objetivo->setPosition({os->eObjective->posInitialX, os->eObjective->posInitialY, -5});
    objetivo->setActive(true);
    std::string word = words::upper(os->eObjective->getLocalizedSolution());
    auto outcome = game_.startWord(word);

    auto& e = eng::engine();
    auto* wordObject = e.createObject("Palabra");
    // Centres the row on the parent's origin: x grows by one cell width per cell and half the
    // row's span is taken off. Five cells 100 wide land at -200, -100, 0, 100 and 200. This holds
    // only when the cells are equally wide.
    int n = game_.cellCount();
    float x = 0, total = 0;
    for (int i = 0; i < n; ++i) {
        auto* cell = e.instantiate(gridloaders::kCeldaAhorcadoPrefab, wordObject);
        if (!cell) break;
        gridloaders::setCellLook(cell, "sprBackgroundUnSelected", spriteCollectionData, celda->imageName);
        gridloaders::fitColliderToSprite(cell);
        auto* un = cell->findChild("sprBackgroundUnSelected");
        auto* s = un ? un->getComponent<eng::Sprite>() : nullptr;
        float w = s ? s->bounds().size().x : 0;
        if (i > 0) x += w;
        cell->setLocalPosition({x - w * float(n - 1) * 0.5f, celda->posInitialY, float(celda->posInitialZ)});
        if (auto* cs = cell->getComponent<CeldaScript>()) {
            cs->letra = game_.letter(i);
            // The cell points at itself and not at a word-search controller; CeldaScript looks for
            // a SopaScript on this object before it reacts to touches.
            cs->mainController = cell;
            if (game_.shown(i)) cs->setCeldaLetter(cs->letra);
        }
        cell->setActive(true);
        contenedoresPalabras.emplace_back(cell);
        total += w + float(card ? card->increment : 0);
    }
    if (pageGO || currentPage)
        wordObject->setParent(currentPage ? currentPage->pageContainer.get() : pageGO.get(), true);
    // The drawn objective leaves the pool, so this entry cannot be drawn a second time.
    randomList.erase(randomList.begin() + r);
    eng::Log::info("sizeWordPX: " + std::to_string(total));
    eng::Vec3 p = wordObject->localPosition();
    // Set after the reparenting, since a local position is relative to the current parent. The row
    // is centred on its own origin, so it ends up centred on x = 512 in that parent.
    wordObject->setLocalPosition({512, p.y, p.z});
    syncCounters();
    // startWord can itself report a finished word, with no key pressed. It is then handled as in
    // letterPressed, and the next word gets its own 1.25 second wait.
    if (outcome == HangmanGame::Outcome::NextWord) {
        if (currentPage) currentPage->successGoals += 1;
        startStep(getNewPalabra());
    } else if (outcome == HangmanGame::Outcome::Won) {
        showExitoSplash();
    }
}

// Readies the board for another word. Classic mode hides the gallows parts at scale zero; reverse
// mode puts them back where they first stood and lets them grow in again.
void AhorcadoScript::resetAhoracado() {
    for (auto& k : teclado) {
        if (!k) continue;
        if (auto* s = k->getComponent<eng::Sprite>()) s->color = {1, 1, 1, 1};
        if (auto* item = k->getComponent<eng::UIItem>()) item->enabled = true;
    }
    // objetivo still names the previous picture here, because getNewPalabra assigns the new one
    // after this call.
    if (index > 0 && objetivo) objetivo->setActive(false);
    for (auto& c : contenedoresPalabras)
        if (c) eng::engine().destroyImmediate(c.get());
    contenedoresPalabras.clear();
    fallos = 0;
    aciertos = 0;
    // Reverse mode: the first word finds no places recorded yet, and the parts stand where the screen put
    // them.
    bool firstWord = positions.empty();
    if (reverseMode())
        eng::Log::info("currentPage.SuccessGoals -> " +
                       std::to_string(currentPage ? currentPage->successGoals : 0));
    for (int k = 1; k <= kGallowsParts; ++k) {
        auto* part = gallowsPart(k);
        if (!reverseMode()) {
            if (part) part->setLocalScale({0, 0, 0});
            continue;
        }
        if (firstWord) {
            // A missing part still records a zero vector, so that positions[k - 1] keeps belonging
            // to part k.
            positions.push_back(part ? part->position() : eng::Vec3{});
            continue;
        }
        if (!part || size_t(k - 1) >= positions.size()) continue;
        part->setLocalScale({0, 0, 0});
        part->setPosition(positions[size_t(k - 1)]);
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(part, {1, 1, 1}, def);
    }
}

// Presses count only while a word is in play, so those made during the wait between words are
// dropped. The key is dimmed and disabled before it is judged, and stays so until resetAhoracado
// restores it for the next word.
void AhorcadoScript::letterPressed(eng::GameObject* item) {
    if (!item || game_.state() != HangmanGame::State::InPlay) return;
    if (auto* s = item->getComponent<eng::Sprite>()) s->color = {1, 1, 1, 0.5f};
    if (auto* ui = item->getComponent<eng::UIItem>()) ui->enabled = false;
    auto* tm = item->findChild("TextMesh");
    auto* text = tm ? tm->getComponent<eng::TextMesh>() : nullptr;
    std::string key = text ? text->text() : std::string();
    for (auto& c : contenedoresPalabras)
        if (auto* cs = c ? c->getComponent<CeldaScript>() : nullptr)
            eng::Log::info("letras palabra " + cs->letra);
    auto press = game_.press(key);
    // The indexes follow the order in which the cells were built. If a press reveals 1 and 3, both
    // cells get their letter and aciertoAudio is started twice.
    for (int i : press.revealed) {
        auto* cs = contenedoresPalabras[size_t(i)]
                       ? contenedoresPalabras[size_t(i)]->getComponent<CeldaScript>()
                       : nullptr;
        if (cs) cs->setCeldaLetter(cs->letra);
        wordsaudio::play(aciertoAudio);
        eng::Log::info("Letra correcta");
    }
    // Has to come after press, because failAction picks the gallows part from the game's updated
    // miss count.
    if (press.miss) failAction();
    syncCounters();
    switch (press.outcome) {
    case HangmanGame::Outcome::Lost:
    case HangmanGame::Outcome::Won:
        showExitoSplash();
        break;
    case HangmanGame::Outcome::NextWord:
        if (currentPage) currentPage->successGoals += 1;
        startStep(getNewPalabra());
        break;
    default:
        break;
    }
}

// Changes the part that matches the miss count: the third miss acts on "ahorcado3", and the cap
// keeps misses beyond the eighth on the last part. Classic mode makes the part appear, reverse
// mode drops it.
void AhorcadoScript::failAction() {
    int k = std::min(game_.fallos(), kGallowsParts);
    auto* part = gallowsPart(k);
    if (part && !reverseMode()) {
        part->setLocalScale({1, 1, 0});
    } else if (part) {
        auto* horca = eng::engine().find("horca");
        auto* box = horca ? horca->getComponent<eng::BoxCollider>() : nullptr;
        float h = box ? box->bounds().size().y : 0;
        float d = float(eng::random().range(-10, 10));
        eng::Vec3 p = part->position();
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::InSine;
        // The part falls to half the collider's height below horca, shifted by up to 10 so the
        // pieces do not line up. With horca at y 400, a height of 300 and a shift of 5, it lands
        // at 255.
        eng::moveTo(part, {p.x, (horca ? horca->position().y : p.y) - 0.5f * h + d, p.z}, def);
    }
    wordsaudio::play(falloAudio);
    eng::Log::info("Letra equivocada");
}

std::string AhorcadoScript::RemoveDiacritics(const std::string& text) {
    return words::removeDiacritics(text);
}

int AhorcadoScript::calculateStars() {
    stars = game_.stars();
    return stars;
}

// update can call this on frame after frame while the game is over and the splash is not showing
// yet, and a finished game calls it too. ended_ lets only the first call through, and the stars
// are fixed then, before the 1.5 second delay.
void AhorcadoScript::showExitoSplash() {
    if (ended_) return;
    ended_ = true;
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

void AhorcadoScript::update() {
    if (successSplashShowing) return;
    auto& gs = GameState::Instance();
    // Tested before the pause flag, so a game that is over still reaches its splash while paused.
    if (gs.gameOver) {
        pauseCounter();
        stopAudioCountDown();
        showExitoSplash();
        return;
    }
    if (gs.gamePaused) return;
    if (wordscommon::counterRunning(*this)) {
        if (wordscommon::counterOf(*this)->getCounter() < 10)
            playAudioCountDown();
        else
            stopAudioCountDown();
    }
    ViewerController::update();
}

void AhorcadoScript::playAudioCountDown() {
    // update asks for this sound each frame during the last 10 counts, so it is started only when
    // it is not already playing.
    if (!wordsaudio::isPlaying(audioSourceCountDown)) wordsaudio::play(audioSourceCountDown);
}
void AhorcadoScript::stopAudioCountDown() {
    wordsaudio::stop(audioSourceCountDown);
}
void AhorcadoScript::goBack() {
    startStep(goBackWithLoadingScene());
}

eng::Step AhorcadoScript::unPauseGame(float delay) {
    co_await eng::seconds(delay);
    GameState::Instance().gamePaused = false;
}

eng::Step AhorcadoScript::playSoundShowCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::playClip(audioSourceFlipCards, audioClipShowCards);
}

eng::Step AhorcadoScript::playSoundReverseCards(float delay) {
    co_await eng::seconds(delay);
    wordsaudio::playClip(audioSourceFlipCards, audioClioReverseCards);
}
