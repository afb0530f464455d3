/*
 * Runs the word search: it lays out a page's cells, hides the words of some of its pictures among
 * random letters and judges the words the child selects. showElements resets the state of the
 * round and calls layOutGrid, which fills arrayCells, round_ and wordPictures_. A selection grows
 * cell by cell in listCeldaSelected, and onCeldaRelease turns it into a word and has it judged.
 * The index that round_ returns also finds the picture, so round_ and wordPictures_ must be built
 * in the same order.
 */
#include "activities/words/SopaScript.h"

#include "activities/words/CeldaScript.h"
#include "activities/words/GridLoaders.h"
#include "activities/words/WordsAudio.h"
#include "activities/words/WordsCommon.h"
#include "activities/words/WordsText.h"

#include "viewer/ContainerScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UI.h"

#include <algorithm>

namespace {

// Gives null both for an empty reference and for an object without the component, so callers need
// a single test.
CeldaScript* celdaOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<CeldaScript>() : nullptr;
}

} // namespace

void SopaScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "audioSourceCountDown", audioSourceCountDown);
}

const eng::HandlerTable& SopaScript::handlers() const {
    // Built once and shared; it adds to the handlers of the base class instead of replacing them.
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("clickInfoBox", &SopaScript::clickInfoBox)
                              .on("onCeldaRelease", &SopaScript::onCeldaRelease);
    return t;
}

void SopaScript::loadCardWordsearch() {
    gridloaders::loadCardWordsearch(*this);
}
void SopaScript::createCellPrefabsWordsearch() {
    gridloaders::createCellPrefabsWordsearch(*this);
}

void SopaScript::start() {
    listPositionsWord.clear();
    if (!initCard()) return;
    selectRandomPages(kPagesToShow);
    // Without pages the screen stops here, before the instruction box is shown.
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    currentPage = listPages.front();
    currentPage->showing = true;
    showInfoBox();
}

void SopaScript::update() {
    if (successSplashShowing) return;
    auto& gs = GameState::Instance();
    if (gs.gameOver) {
        pauseCounter();
        showExitoSplash();
        return;
    }
    // Drops a selection whose first cell is no longer pressed. onCeldaRelease clears selecting
    // itself, so a release handled there is not cancelled here. The check stands ahead of the
    // pause test and works in a paused game too.
    if (selecting) {
        auto* first = listCeldaSelected.empty() ? nullptr : listCeldaSelected.front().get();
        auto* item = first ? first->getComponent<eng::UIItem>() : nullptr;
        if (!item || !item->isPressed()) cancelSelection();
    }
    if (!gs.gamePaused) ViewerController::update();
}

// Returns null outside the grid and for a place whose cell object is absent, so callers can ask
// for neighbours without checking the edges.
eng::GameObject* SopaScript::cellAt(int row, int column) const {
    if (row < 0 || row >= int(arrayCells.size())) return nullptr;
    auto& r = arrayCells[size_t(row)];
    if (column < 0 || column >= int(r.size())) return nullptr;
    return r[size_t(column)].get();
}

void SopaScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    // Comes first so that cells still selected are deselected before the grid is replaced.
    cancelSelection();
    listWordsFound.clear();
    round_ = WordSearchRound();
    wordPictures_.clear();

    for (auto& s : page->listStaticsPrefabs)
        if (auto* ss = s ? s->getComponent<StaticScript>() : nullptr) ss->showStatics();
    listPositionsWord.clear();
    // The position objects only mark where pictures may go: their coordinates are kept and the
    // objects hidden. One without position data is hidden too but offers no place.
    for (auto& p : page->listPositionsPrefabs) {
        auto* ps = p ? p->getComponent<PositionScript>() : nullptr;
        if (ps && ps->ePosition)
            listPositionsWord.push_back({ps->ePosition->posInitialX, ps->ePosition->posInitialY, 1});
        if (p) p->setActive(false);
    }
    eng::Log::info("Numero de listPositionsWord ->" + std::to_string(listPositionsWord.size()));
    for (auto& t : page->listTouchablesPrefabs)
        if (auto* ts = t ? t->getComponent<TouchableScript>() : nullptr) ts->showTouchable();
    numRows = card->numFilas;
    numColumns = card->numColumnas;
    layOutGrid();
}

// Builds the round in a fixed order: cells are placed, words chosen, pictures shown, words hidden
// in the grid, and only then letters written to the cells. Choosing and hiding each may drop
// words, so the goal is known only near the end.
void SopaScript::layOutGrid() {
    Page* page = currentPage.get();
    arrayCells.clear();
    int n = int(page->listCellsPrefabs.size());
    int columns = card->numColumnas;
    // Rows come from the number of cells and only full ones count: 50 cells in 8 columns give 6
    // rows, and the last 2 cells are hidden in the loop below.
    int rows = columns > 0 ? n / columns : 0;
    // All pictures are hidden first; the chosen ones are shown again further down.
    for (auto& t : page->listTouchablesPrefabs)
        if (t) t->setActive(false);
    // The code below divides by columns and reads the first cell, so a page without one full row
    // leaves here with a goal of 0.
    if (rows <= 0 || columns <= 0) {
        eng::Log::warning("Sopa de letras sin filas o columnas (" + cardFileName() + "): la pagina " +
                          std::to_string(page->numPage) + " se muestra sin rejilla");
        page->successGoals = 0;
        for (auto& c : page->listCellsPrefabs)
            if (c) c->setActive(false);
        return;
    }

    // The first cell sets the origin and the spacing for the whole grid. With a box 40 wide, an
    // increment of 5 and x0 at -100, column 3 lies at -100 + 3 * 45 = 35.
    auto* first = page->listCellsPrefabs.front().get();
    auto* box = first ? first->getComponent<eng::BoxCollider>() : nullptr;
    auto* firstCell = celdaOf(page->listCellsPrefabs.front());
    float w = box ? box->size.x : 0, h = box ? box->size.y : 0;
    float inc = float(card->increment);
    float x0 = firstCell && firstCell->elementCelda ? firstCell->elementCelda->posInitialX : 0;
    float y0 = firstCell && firstCell->elementCelda ? firstCell->elementCelda->posInitialY : 0;
    eng::Log::info("sprReferenceWidth: " + std::to_string(w) + ", sprReferenceHeight: " + std::to_string(h) +
                   ", increment: " + std::to_string(inc));

    auto& random = eng::random();
    WordSearchGrid grid(rows, columns);
    grid.fillRandom(random);

    // Starts with empty references, so a cell missing from the page leaves a gap that cellAt
    // reports as null.
    arrayCells.assign(size_t(rows), std::vector<eng::Ref<eng::GameObject>>(size_t(columns)));
    for (int k = 0; k < n; ++k) {
        auto& o = page->listCellsPrefabs[size_t(k)];
        if (!o) continue;
        int r = k / columns, c = k % columns;
        if (r >= rows) {
            o->setActive(false);
            continue;
        }
        auto* cs = o->getComponent<CeldaScript>();
        if (cs) cs->mainController = gameObject();
        o->setLocalPosition({x0 + float(c) * (w + inc), y0 - float(r) * (h + inc), 1});
        arrayCells[size_t(r)][size_t(c)] = o;
        // The cell remembers its place because nextCeldasAvailables starts from these two values.
        if (cs && cs->elementCelda) {
            cs->elementCelda->row = r;
            cs->elementCelda->column = c;
        }
    }

    // The words: a shuffled pick of the pictures, as many as there are places to show them.
    int t = int(page->listTouchablesPrefabs.size());
    int numWords = card->numWords;
    // A number out of range means all pictures: 10 asked with 6 gives 6. The next test may lower
    // it again, to 4 when there are only 4 positions.
    if (numWords < 1 || numWords > t) {
        eng::Log::warning("txtWordsToResolve " + std::to_string(numWords) + " con " + std::to_string(t) +
                          " dibujos: se usan todos (" + cardFileName() + ", pagina " +
                          std::to_string(page->numPage) + ")");
        numWords = t;
    }
    // Keeps listPositionsWord[i] in range below, as each chosen picture uses the position of its
    // own index.
    if (numWords > int(listPositionsWord.size())) {
        eng::Log::warning("Hay " + std::to_string(listPositionsWord.size()) + " posiciones para " +
                          std::to_string(numWords) + " palabras (" + cardFileName() + ", pagina " +
                          std::to_string(page->numPage) + ")");
        numWords = int(listPositionsWord.size());
    }
    ObjectList chosen;
    for (int i : wordsearch::chooseWords(t, numWords, random))
        chosen.push_back(page->listTouchablesPrefabs[size_t(i)]);
    // With no words to place the choice is empty whatever chooseWords returned.
    if (numWords == 0) chosen.clear();
    // From here on the page's list holds only the chosen pictures; the others stay hidden.
    page->listTouchablesPrefabs = chosen;

    std::vector<std::string> list;
    for (size_t i = 0; i < chosen.size(); ++i) {
        auto* ts = chosen[i] ? chosen[i]->getComponent<TouchableScript>() : nullptr;
        if (!ts || !ts->eTouchable) {
            // The empty word keeps list, chosen and placed aligned by index.
            list.emplace_back();
            continue;
        }
        chosen[i]->setActive(true);
        ts->mainController = controller;
        ts->showLabel();
        eng::Vec3 p = listPositionsWord[i];
        ts->showTouchableAtPosition(p);
        // Upper case here matches the upper case applied to the selection in isWordBuildedCorrect.
        std::string word = words::upper(ts->eTouchable->getLocalizedSolution());
        listWordsSopa.push_back(word);
        list.push_back(word);
    }

    std::vector<bool> placed(list.size(), false);
    // hidingOrder yields indexes into list, so words can be tried in another order while placed
    // still lines up with the pictures.
    for (int i : wordsearch::hidingOrder(list)) {
        placed[size_t(i)] = grid.putWordInGame(list[size_t(i)], random).placed;
        if (!placed[size_t(i)]) {
            eng::Log::warning("ATENCION. NO SE HA PODIDO INTRODUCIR LA PALABRA: " + list[size_t(i)] + " (" +
                              cardFileName() + ", pagina " + std::to_string(page->numPage) + ")");
            // A word the child cannot find neither counts in the goal nor shows its picture.
            if (chosen[size_t(i)]) chosen[size_t(i)]->setActive(false);
        }
    }
    // hidden and wordPictures_ grow in the same step, so word i of the round belongs to picture i
    // even when words in between were left out. With the second of three words unplaced, the third
    // becomes index 1 in both.
    std::vector<std::string> hidden;
    for (size_t i = 0; i < list.size(); ++i)
        if (placed[i]) {
            hidden.push_back(list[i]);
            wordPictures_.push_back(chosen[i]);
        }
    round_ = WordSearchRound(hidden);
    page->successGoals = round_.goal();
    eng::Log::info("this.currentPage.SuccessGoals: " + std::to_string(page->successGoals));

    // Letters are copied to the cells once every word has been tried, so the screen shows the
    // final grid.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* cs = celdaOf(arrayCells[size_t(r)][size_t(c)]);
            if (!cs) continue;
            cs->setCeldaLetter(grid.at(r, c).letter);
            if (cs->txtLetter) cs->txtLetter->sortingOrder = 3;
            if (cs->elementCelda) cs->elementCelda->hasSolutionLetter = grid.at(r, c).hasSolutionLetter;
        }
}

// Accepts the cell without testing it; whether it may follow the last one is answered by
// isCeldaAvailable.
bool SopaScript::addSelectedCelda(eng::GameObject* cell) {
    listCeldaSelected.emplace_back(cell);
    return true;
}

// Rebuilds the word from the cells in the order they were selected, so a word picked from its last
// letter reads backwards.
std::string SopaScript::getWordSelected() {
    wordSelected.clear();
    for (auto& o : listCeldaSelected)
        if (auto* cs = celdaOf(o)) wordSelected += cs->getCeldaLetter();
    return wordSelected;
}

// Has the selection judged by round_, where a negative index means no match. On a match it also
// records the word, marks its picture and starts the letter effects, so it is more than a query
// and should be called once per release.
bool SopaScript::isWordBuildedCorrect() {
    std::string sel = words::upper(getWordSelected());
    for (auto& w : round_.words())
        eng::Log::info("Comparando " + w + " con " + sel);
    int i = round_.judge(sel);
    if (i < 0) return false;
    eng::Log::info("Palabra correcta!!!");
    listWordsFound.push_back(round_.words()[size_t(i)]);
    if (auto& pic = wordPictures_[size_t(i)]) {
        wordscommon::showCheck(pic->localPosition());
        if (auto* ts = pic->getComponent<TouchableScript>()) ts->effectScaleUpDown(1.2f, 0.5f);
    }
    // Each letter starts 0.05 seconds after the one before it, so the fifth begins at 0.2.
    for (size_t k = 0; k < listCeldaSelected.size(); ++k)
        if (auto* cs = celdaOf(listCeldaSelected[k])) cs->effectWordCorrectWithDelay(float(k) * 0.05f);
    return true;
}

// Ends a selection: the word is judged, the result sounded and counted, and the cells deselected.
// A release with nothing selected is neither a success nor a fail.
void SopaScript::onCeldaRelease() {
    selecting = false;
    if (listCeldaSelected.empty()) return;
    Page* page = currentPage.get();
    if (isWordBuildedCorrect()) {
        playAudioSuccess();
        if (page) page->successCounter += 1;
        wordscommon::increaseCounter(*this, getCounterTimeToAddWhenSuccess());
        for (auto& o : listCeldaSelected)
            if (auto* cs = celdaOf(o)) {
                // Marks the cell as part of a found word, which a failed selection does not do.
                cs->isSolution = true;
                cs->deselectCelda();
            }
        if (page) {
            eng::Log::info("contador : " + std::to_string(page->successCounter) +
                           ", exito:" + std::to_string(page->successGoals));
            if (page->successCounter == page->successGoals) eng::Log::info("TODAS LAS PALABRAS COMPLETADAS");
        }
    } else {
        playAudioFail();
        for (auto& o : listCeldaSelected)
            if (auto* cs = celdaOf(o)) cs->deselectCelda();
    }
    // The clears come last because the loops above still read listCeldaSelected.
    clearListCeldasAvailables();
    clearListCeldasSelected();
    clearSelectionDirection();
}

// Ends a selection without judging it: no sound plays and no counter changes. Used when the press
// is lost and when a page is shown.
void SopaScript::cancelSelection() {
    for (auto& o : listCeldaSelected)
        if (auto* cs = celdaOf(o)) cs->deselectCelda();
    selecting = false;
    clearListCeldasAvailables();
    clearListCeldasSelected();
    clearSelectionDirection();
}

void SopaScript::playAudioSuccess() {
    wordsaudio::play(audioSourceSuccess);
}
void SopaScript::playAudioFail() {
    wordsaudio::play(audioSourceFail);
}

void SopaScript::clickInfoBox(eng::GameObject*) {
    hideInfoBox();
    if (counterPrefab) resumeCounter();
}

int SopaScript::calculateStars() {
    // Only the current page counts; without one the result is 0.
    stars = currentPage ? wordsearch::stars(currentPage->successCounter, currentPage->successGoals) : 0;
    return stars;
}

void SopaScript::showExitoSplash() {
    eng::Log::info("showExitoSplash del memory");
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

// Rows are compared before columns, so a step from (2,2) to (3,3) counts as down. The same cell
// twice leaves the direction as it was.
void SopaScript::setDirectionSelection(int rowInit, int colInit, int rowSelected, int colSelected) {
    if (rowSelected < rowInit)
        selectionDirection = kDirectionUp;
    else if (rowSelected > rowInit)
        selectionDirection = kDirectionDown;
    else if (colSelected > colInit)
        selectionDirection = kDirectionRight;
    else if (colSelected < colInit)
        selectionDirection = kDirectionLeft;
}

void SopaScript::nextCeldasAvailables(eng::GameObject* cell) {
    // Emptied before the checks, so a cell without data leaves no cell to continue with.
    listCeldasAvailables.clear();
    auto* cs = cell ? cell->getComponent<CeldaScript>() : nullptr;
    if (!cs || !cs->elementCelda) return;
    int r = cs->elementCelda->row, c = cs->elementCelda->column;
    auto add = [&](int rr, int cc) {
        if (auto* o = cellAt(rr, cc)) listCeldasAvailables.emplace_back(o);
    };
    // Once a direction is set only the next cell along it is offered, which keeps the word in a
    // straight line. Without one the four neighbours are offered; from (0,0) cellAt drops two,
    // leaving (1,0) and (0,1).
    switch (selectionDirection) {
    case kDirectionUp:
        add(r - 1, c);
        break;
    case kDirectionDown:
        add(r + 1, c);
        break;
    case kDirectionRight:
        add(r, c + 1);
        break;
    case kDirectionLeft:
        add(r, c - 1);
        break;
    default:
        add(r + 1, c);
        add(r - 1, c);
        add(r, c + 1);
        add(r, c - 1);
    }
}

// The first cell of a selection may be anywhere; later ones must be in the list
// nextCeldasAvailables prepared.
bool SopaScript::isCeldaAvailable(eng::GameObject* cell) const {
    if (listCeldaSelected.empty()) return true;
    return std::any_of(listCeldasAvailables.begin(), listCeldasAvailables.end(),
                       [cell](const eng::Ref<eng::GameObject>& o) { return o.get() == cell; });
}
