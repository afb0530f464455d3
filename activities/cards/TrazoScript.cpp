/*
 * Judges the strokes a child draws over a grid, where groups hold strokes and each stroke has
 * start, touch and end cells. pollInput turns finger or mouse input into phases for HandleTouch: a
 * press makes lookUp gather the strokes that start there, moves let keepHeld drop those the path
 * has left, and the release keeps those that end at that point. Whether candidates_ ran empty on
 * the way decides between strokeWrong and strokeCorrect. tracedStrokes_ and tracedGroups_ remember
 * the finished work, and tracing the last group sets the game over.
 */
#include "activities/cards/TrazoScript.h"

#include "viewer/Matrix.h"
#include "viewer/StaticScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Command.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using eng::TouchPhase;

void TrazoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "painter", painter);
    ctx.ref(d, "sprBackground", sprBackground);
    ctx.ref(d, "celdaBase", celdaBase);
}

// The same three references that load reads are remapped here; a new one has to be added to both,
// or a clone would keep pointing at the source's object.
void TrazoScript::remap(const eng::CloneMap& map) {
    ViewerController::remap(map);
    eng::remapRef(painter, map);
    eng::remapRef(sprBackground, map);
    eng::remapRef(celdaBase, map);
}

const eng::HandlerTable& TrazoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("clickInfoBox", &TrazoScript::clickInfoBox)
                              .on("goBack", &TrazoScript::goBack)
                              .on("playAudioFail", &TrazoScript::playAudioFail)
                              .on("playAudioSuccess", &TrazoScript::playAudioSuccess)
                              .on("playAudioBounce", &TrazoScript::playAudioBounce)
                              .on("resetStroke", &TrazoScript::resetStroke);
    return t;
}

void TrazoScript::start() {
    if (!initCard()) return;
    initPages();
    showElements();
    if (auto* c = counterPrefab.get()) c->setActive(false);
    showInfoBox();
}

void TrazoScript::showElements() {
    if (!card) return;
    if (!card->imageBackground.empty())
        if (auto* s = sprBackground.get()) {
            if (spriteCollectionData) s->setAtlas(spriteCollectionData);
            if (!s->setSprite(UtilitiesViewers::stringWithoutExtension(card->imageBackground)))
                eng::Log::warning("Trazo: falta el fondo " + card->imageBackground);
            s->sortingOrder = -1;
            s->rendererEnabled = true;
        }
    if (!currentPage) return;
    for (auto& o : currentPage->listStaticsPrefabs)
        if (auto* ss = o ? o->getComponent<StaticScript>() : nullptr) {
            ss->mainController = gameObject();
            ss->showStatics();
        }
}

void TrazoScript::update() {
    // Input is polled after this test, so no stroke is judged while the success splash shows.
    if (successSplashShowing) return;
    ViewerController::update();
    pollInput();
}

void TrazoScript::pollInput() {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    // Every press paints, so the followed finger draws a stroke until it lifts: others wait.
    finger_.poll(
        *in, [] { return true; },
        [this](const eng::Touch& t) {
            eng::Vec3 at{t.worldPosition.x, t.worldPosition.y, 0};
            if (!t.mouse) {
                HandleTouch(0, at, t.phase);
                return;
            }
            // Mouse input is dropped while the info box is up, so the click that closes it does
            // not begin a stroke.
            if (auto* box = infoBoxPrefab.get(); box && box->activeInHierarchy()) return;
            // A mouse press is passed on as a press and a move at the same point. The move changes
            // nothing for the strokes just found, as keepHeld accepts start cells too.
            if (t.phase == TouchPhase::Began) {
                HandleTouch(0, at, TouchPhase::Began);
                HandleTouch(0, at, TouchPhase::Moved);
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
                HandleTouch(0, at, t.phase);
            } else {
                HandleTouch(0, at, TouchPhase::Moved);
            }
        });
}

// posX and posY are a cell's lowest corner and both borders count: with a cellSize of 50, a cell
// at 100 covers 100 to 150. A point on the border of two neighbours lies in both.
bool TrazoScript::inCells(const CellList& cells, eng::Vec3 p) const {
    float size = card ? float(card->cellSize) : 0;
    for (const auto& c : cells)
        if (c && c->posX <= p.x && p.x <= c->posX + size && c->posY <= p.y && p.y <= c->posY + size)
            return true;
    return false;
}

MatrixStrokeScript* TrazoScript::currentStroke() const {
    auto* m = currentPage ? currentPage->matrix.get() : nullptr;
    if (!m || !m->currentGroup) return nullptr;
    return m->currentGroup->currentStroke.get();
}

// A finished group makes all its strokes count as traced, without looking at them one by one.
bool TrazoScript::traced(const MatrixGroupScript* g, const MatrixStrokeScript* s) const {
    if (tracedGroups_.contains(g)) return true;
    auto it = tracedStrokes_.find(g);
    return it != tracedStrokes_.end() && it->second.contains(s);
}

// Collects the strokes that may begin at p and makes the best of them current. The old candidates
// go first, so nothing from the last stroke is left over.
void TrazoScript::lookUp(eng::Vec3 p) {
    MatrixScript& matrix = *currentPage->matrix;
    candidates_.clear();
    int order = 0;
    auto consider = [&](const std::shared_ptr<MatrixGroupScript>& g) {
        if (!g) return;
        for (auto& [key, stroke] : g->strokes)
            if (stroke && inCells(stroke->startElements, p))
                candidates_.push_back({g, stroke, order, traced(g.get(), stroke.get())});
        ++order;
    };
    // While a group is partly traced, only its strokes are considered, so it must be finished
    // before another can start. Otherwise all groups are searched.
    if (matrix.currentGroup)
        consider(matrix.currentGroup);
    else
        for (auto& [key, g] : matrix.groups)
            consider(g);
    // Strokes that share a start cell (the letters E and F) are all followed until the path tells them apart;
    // one not yet traced comes first, so the second is never judged as the first again; among equals the
    // later group, then file order.
    std::stable_sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.traced != b.traced) return !a.traced;
        return a.groupOrder > b.groupOrder;
    });
    makeCurrent();
}

// Narrows the candidates to the strokes that still fit the point. A dropped stroke does not return
// before the next press, even if the path comes back to its cells. With endOnly, just the end
// cells count, so lifting halfway leaves none.
bool TrazoScript::keepHeld(eng::Vec3 p, bool endOnly) {
    std::erase_if(candidates_, [&](const Candidate& c) {
        const auto& s = *c.stroke;
        if (endOnly) return !inCells(s.endElements, p);
        return !inCells(s.startElements, p) && !inCells(s.touchElements, p) && !inCells(s.endElements, p);
    });
    makeCurrent();
    return !candidates_.empty();
}

// An empty list leaves the current group and stroke as they were; HandleTouch tells failure by
// tappedFail, not by a missing stroke.
void TrazoScript::makeCurrent() {
    if (candidates_.empty()) return;
    const auto& c = candidates_.front();
    c.group->currentStroke = c.stroke;
    currentPage->matrix->currentGroup = c.group;
}

// Takes one phase of a stroke and judges the stroke on release. Phases outside the three cases,
// such as Cancelled, return early, so a cancelled stroke is neither undone nor counted.
void TrazoScript::HandleTouch(int touchFingerId, eng::Vec3 touchPosition, eng::TouchPhase touchPhase) {
    if (!currentPage || !currentPage->matrix) return;
    MatrixScript& matrix = *currentPage->matrix;
    eng::Vec3 p{touchPosition.x, touchPosition.y, -1};
    switch (touchPhase) {
    case TouchPhase::Began:
        lookUp(p);
        tappedFail = candidates_.empty();
        endCompleted = false;
        break;
    case TouchPhase::Moved:
        // tappedFail is only raised here, never lowered, so one point off the path spoils the
        // stroke until the next press.
        if (!keepHeld(p, false)) tappedFail = true;
        break;
    case TouchPhase::Ended:
        endCompleted = true;
        if (!keepHeld(p, true)) tappedFail = true;
        break;
    default:
        return;
    }
    // This comes after the switch, so points over the pencil box still narrow the candidates, but
    // a stroke released there gets no verdict. The next press clears endCompleted.
    if (auto* pencil = pencilBox())
        if (auto* box = pencil->getComponent<eng::Collider>(); box && box->bounds().contains(p.xy())) return;
    if (!endCompleted) return;
    endCompleted = false;
    if (tappedFail)
        strokeWrong();
    else
        strokeCorrect();
    // Only a group with strokes traced and strokes to go stays current: a traced group, or one that only
    // a wrong stroke chose, would hold the next strokes back.
    if (auto* g = matrix.currentGroup.get(); g && (tracedGroups_.contains(g) || tracedStrokes_[g].empty()))
        matrix.currentGroup.reset();
}

// The pencil box, also while it is hidden (the camera hides it for a picture).
eng::GameObject* TrazoScript::pencilBox() const {
    for (auto& scene : eng::engine().scenes())
        for (auto& root : scene->roots()) {
            if (root->name() == "containerPencil") return root.get();
            if (auto* o = root->findDescendant("containerPencil")) return o;
        }
    return nullptr;
}

// Has the painter take back the drawn line and plays the fail sound. No fail is counted, in line
// with the fixed 3 stars.
void TrazoScript::strokeWrong() {
    if (auto* p = painter.get())
        eng::sendCommand(p, "UnDo");
    else
        eng::Log::warning("Trazo: sin controlador de pintura, el trazo no se borra");
    playAudioFail();
}

// Books the current stroke as traced and closes its group when it was the last one. In a group of
// 3 strokes, the first two only raise strokesSuccess; the third adds 1 to groupsSuccess and frees
// currentGroup. With 2 groups, the second one closed ends the game.
void TrazoScript::strokeCorrect() {
    MatrixScript& matrix = *currentPage->matrix;
    auto group = matrix.currentGroup;
    auto* stroke = currentStroke();
    if (!group || !stroke) return;
    // Tracing a finished group again must not raise groupsSuccess a second time, or the game would
    // end with groups left.
    if (tracedGroups_.contains(group.get())) return;
    auto& done = tracedStrokes_[group.get()];
    // The strokes are kept as a set, so drawing the same one twice still counts once.
    done.insert(stroke);
    strokesSuccess = int(done.size());
    if (strokesSuccess < int(group->strokes.size())) return;
    tracedGroups_.insert(group.get());
    ++groupsSuccess;
    strokesSuccess = 0;
    matrix.currentGroup.reset();
    if (groupsSuccess >= int(matrix.groups.size())) GameState::Instance().gameOver = true;
}

void TrazoScript::showExitoSplash() {
    stars = 3;
    startStep(showExitoSplashWithStarsAndDelay(3, 1.5f));
}

void TrazoScript::clickInfoBox(eng::GameObject*) {
    hideInfoBox();
}

void TrazoScript::goBack() {
    startStep(goBackWithLoadingScene());
}

static void play(const eng::Ref<eng::AudioSource>& s) {
    if (auto* a = s.get()) a->play();
}
void TrazoScript::playAudioFail() {
    play(audioSourceFail);
}
void TrazoScript::playAudioSuccess() {
    play(audioSourceSuccess);
}
void TrazoScript::playAudioBounce() {
    play(audioSourceBounce);
}

int TrazoScript::calculateStars() {
    stars = 3;
    return 3;
}

// Clears the two verdict flags only; the candidates and the traced strokes stay.
void TrazoScript::resetStroke() {
    tappedFail = false;
    endCompleted = false;
}

// Counts goals from the page's raw data by card type. A Puzzle has one per container, while an
// Arrastre has one per draggable that names a container: 4 draggables, one with an empty
// containerId, give 3. Other types, and lists that are absent or not arrays, give 0.
int TrazoScript::getNumGoals(const eng::plist::Dict& itemPagina) const {
    if (!card) return 0;
    int n = 0;
    if (card->type == "Puzzle")
        if (const auto* c = itemPagina.find("ContainerElements"); c && c->kind() == eng::plist::Kind::Array)
            n += int(c->asArray().size());
    if (card->type == "Arrastre")
        if (const auto* d = itemPagina.find("DraggableElements"); d && d->kind() == eng::plist::Kind::Array)
            for (const auto& v : d->asArray())
                if (v.kind() == eng::plist::Kind::Dict)
                    if (const auto* c = v.asDict().find("containerId"); c && !c->text().empty()) ++n;
    return n;
}
