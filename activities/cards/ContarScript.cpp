/*
 * Runs a counting exercise in which digits are dragged as tokens into slots beside a picture. A
 * static's result is split into digits, one slot for each, and every slot holds a pointer back to
 * the controller. Tokens start either from a number tile or from a slot holding a wrong digit, and
 * both ways end in releaseNumber, which compares the digit, updates the slot and counts successes
 * and fails. The controller plays the sounds and owns the list of slots, so slots must be
 * registered there to receive a drop. Stars come from the fails alone.
 */
#include "activities/cards/ContarScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/CardPagesReader.h"
#include "viewer/StaticScript.h"

#include "core/Card.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/UI.h"

#include <algorithm>
#include <cctype>

using cards::comp;
using eng::GameObject;

namespace {

// An empty text is refused too, as all_of alone would accept it. The cast to unsigned char is
// needed because isdigit is undefined for negative char values.
bool wholeDigits(const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Both a missing object and a missing collider count as not hit.
bool insideBox(GameObject* o, eng::Vec2 p) {
    auto* box = o ? o->getComponent<eng::BoxCollider>() : nullptr;
    return box && box->bounds().contains(p);
}

// A number taken from any slot is carried until it is dropped: no other finger takes over meanwhile.
bool numberCarried() {
    for (auto* slot : eng::engine().findComponents<ResultadoPrefabScript>())
        if (slot->vamosAMover) return true;
    return false;
}

} // namespace

// The base fields load first. The four clips are all played through the one source read here.
void ContarScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    GeneralControllerScript::load(d, ctx);
    ctx.ref(d, "audioSourceNumeros", audioSourceNumeros);
    eng::getClip(d, "clipCorrecto", clipCorrecto);
    eng::getClip(d, "clipIncorrecto", clipIncorrecto);
    eng::getClip(d, "clipDestroy", clipDestroy);
    eng::getClip(d, "clipDown", clipDown);
}

// The table is built once, on the first call, and extends the base one, so the inherited handler
// names keep working.
const eng::HandlerTable& ContarScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(GeneralControllerScript::handlers())
            .on("onDown", &ContarScript::onDown)
            .on("goPause", &ContarScript::goPause)
            .on("clickPauseBox", &ContarScript::clickPauseBox)
            .on("checkSuccessWhenErrorEnabled", &ContarScript::checkSuccessWhenErrorEnabled);
    return t;
}

// The root "StaticElements" become statics of the first page, so that its set-up shows them and lays
// out their result slots.
void ContarScript::loadCardContar() {
    TavrinDebug::Log("loadCardContar");
    auto root = readPlist();
    const eng::plist::Value* list = root->find("StaticElements");
    // The statics need a page to hang from, so nothing is loaded until listPages has an entry.
    if (!list || listPages.empty()) return;
    auto first = listPages.front();
    for (const eng::plist::Value& entry : list->asArray()) {
        const eng::plist::Dict& d = entry.asDict();
        bool resultOk = true;
        ElementStatic st;
        // A missing result is accepted as it is; only a present one that is not made wholly of
        // digits, such as "12a", is reported.
        if (const eng::plist::Value* r = d.find("result"); r && !wholeDigits(r->text())) {
            resultOk = false;
            cards::contentError(*this, "resultado que no es un numero: " + r->text());
            // The entry is copied without its result, so that readCountStatic never gets the text
            // that is not a number, while the picture and the rest still load.
            eng::plist::Dict rest;
            for (const auto& [k, v] : d)
                if (k != "result") rest.add(k, v);
            st = readCountStatic(rest);
        } else {
            st = readCountStatic(d);
        }
        // With the position empty the comparison with kSlotsRight in setUpFirstPage fails, so the
        // picture appears without slots.
        if (!resultOk) st.resultPosition.clear();
        GameObject* o = eng::engine().instantiate("Prefabs/Viewer/StaticPrefab", first->pageContainer.get());
        if (!o) continue;
        auto* spr = o->getComponent<eng::Sprite>();
        if (spr) {
            spr->setAtlas(spriteCollectionData);
            spr->setSprite(UtilitiesViewers::stringWithoutExtension(st.imageName));
            // The collider takes the picture's size because setUpFirstPage uses its width to place
            // the slots clear of the picture.
            if (auto* box = o->getComponent<eng::BoxCollider>()) box->size = spr->bounds().size();
        }
        if (auto* ss = o->getComponent<StaticScript>()) {
            ss->prefab = o;
            ss->eStatic = std::make_shared<ElementStatic>(st);
            ss->card = card;
        }
        first->listStaticsPrefabs.push_back(o);
    }
}

// The page can be laid out only after initCard succeeds; a false result ends the start with
// nothing shown by this class.
void ContarScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    setUpFirstPage();
    if (counterPrefab) counterPrefab->setActive(false);
    showInfoBox();
    // Set on each start, so a value given earlier is overwritten. calculateStars reads it when the
    // card ends.
    kMaxFailsFor3Stars = 1;
}

// Shows the first page's statics and builds their slots. Statics whose position is not kSlotsRight
// are shown and get no slots.
void ContarScript::setUpFirstPage() {
    Page* page = currentPage.get();
    if (!page) return;
    cards::showBackground(*this, sprBackground.get(), 0);
    for (auto& ref : page->listStaticsPrefabs) {
        auto* s = comp<StaticScript>(ref);
        if (!s || !s->eStatic) continue;
        s->mainController = controller;
        s->showStatics();
        if (s->eStatic->resultPosition == kSlotsRight) {
            eng::Vec3 p = ref->position();
            auto* box = ref->getComponent<eng::BoxCollider>();
            float w = box ? box->bounds().size().x : 0;
            // A result of 12 becomes "12" and makes two slots, the left one waiting for 1 and the
            // right one for 2. Each digit is judged separately.
            std::string digits = std::to_string(s->eStatic->result);
            for (size_t i = 0; i < digits.size(); ++i) {
                GameObject* slot = eng::engine().instantiate(kSlotTemplate, page->pageContainer.get());
                if (!slot) break;
                auto* sbox = slot->getComponent<eng::BoxCollider>();
                float sw = sbox ? sbox->bounds().size().x : 0;
                // Slots start 50 units past the picture's right edge with gaps of 5. For a picture
                // at x 300 of width 200 and slots 60 wide, the first stands at 450 and the second
                // at 515.
                slot->setPosition({p.x + w * 0.5f + 50 + (sw + 5) * float(i), p.y, p.z});
                if (auto* r = slot->getComponent<ResultadoPrefabScript>()) {
                    // Turns the character into its value, '7' into 7, which releaseNumber compares
                    // with the token's numero.
                    r->number = digits[i] - '0';
                    r->contarController = this;
                }
                // releaseNumber searches this list, so a slot left out of it could never take a
                // digit.
                listContenedores.push_back(slot);
            }
        }
        TavrinDebug::Log("Pone el Goals a " + std::to_string(page->listContainersPrefabs.size()));
        page->successGoals = int(page->listContainersPrefabs.size());
    }
}

void ContarScript::update() {
    if (successSplashShowing) return;
    ViewerController::update();
}

// Settles a dropped token by its own position, not the finger's. Over an unsolved slot it is right
// or wrong; anywhere else it goes up in smoke and costs no fail. Either way the token is destroyed
// here, so callers must not use it afterwards.
eng::Step ContarScript::releaseNumber(eng::Ref<GameObject> numero) {
    GameObject* token = numero.get();
    auto* t = token ? token->getComponent<PrefabNumeroArrastreContarScript>() : nullptr;
    if (!t) co_return;
    eng::Vec3 at = token->position();
    bool hit = false;
    for (auto& ref : listContenedores) {
        auto* slot = comp<ResultadoPrefabScript>(ref);
        // Solved slots are passed over, so a digit dropped on a green one counts as a miss. A red
        // slot still accepts a drop, and the new digit replaces the wrong one.
        if (!slot || slot->solved || !insideBox(ref.get(), at.xy())) continue;
        hit = true;
        if (slot->number == t->numero) {
            playAudioCorrecto();
            slot->setNumber(true, t->numero);
            if (currentPage) ++currentPage->successCounter;
        } else {
            playAudioIncorrecto();
            // Counted for each wrong drop, so putting the same wrong digit back into its slot adds
            // another fail.
            ++fails;
            slot->setNumber(false, t->numero);
        }
    }
    // The token is destroyed after the loop because the loop still reads its number.
    if (hit) {
        eng::engine().destroy(token);
        co_return;
    }
    playAudioDestroy();
    // The smoke uses the position saved before the token went, and is removed after 0.45 s if it
    // still exists.
    eng::Ref<GameObject> smoke = eng::engine().instantiate(kSmokeTemplate);
    if (smoke) smoke->setPosition(at);
    eng::engine().destroy(token);
    co_await eng::seconds(0.45f);
    if (smoke) eng::engine().destroy(smoke.get());
}

// With an allowance of 1, up to 1 fail gives 3 stars, 2 give 2, 3 give 1 and 4 or more give 0.
int ContarScript::calculateStars() {
    stars = cards::starsSteps(fails, kMaxFailsFor3Stars);
    return stars;
}

void ContarScript::showExitoSplash() {
    eng::Log::info("showExitoSplash!!!");
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.0f));
}

// All the number sounds share one source, so a new sound cuts off the one still playing.
void ContarScript::play(const std::shared_ptr<eng::AudioClip>& clip) {
    eng::AudioSource* s = audioSourceNumeros.get();
    if (!s) return;
    if (s->isPlaying()) s->stop();
    s->clip = clip;
    s->play();
}
void ContarScript::playAudioCorrecto() {
    play(clipCorrecto);
}
void ContarScript::playAudioIncorrecto() {
    play(clipIncorrecto);
}
void ContarScript::playAudioDestroy() {
    play(clipDestroy);
}
void ContarScript::playAudioDown() {
    play(clipDown);
}

// ---- Number tile ----

void ArrastreContarNumeroScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    eng::get(d, "numero", numero);
    ctx.ref(d, "fondo", fondo);
    ctx.ref(d, "contarController", contarController);
}

const eng::HandlerTable& ArrastreContarNumeroScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &ArrastreContarNumeroScript::onDown)
                              .on("release", &ArrastreContarNumeroScript::release);
    return t;
}

void ArrastreContarNumeroScript::start() {
    isSelected = false;
}

// Dims the tile to half while pressed and puts a token with its digit at the tile's place. The
// tile keeps the token in numeroMovil so that update can move it and release can hand it over.
void ArrastreContarNumeroScript::onDown() {
    if (auto* f = fondo.get()) f->color.a = 0.5f;
    if (auto* c = contarController.get()) c->playAudioDown();
    GameObject* t = eng::engine().instantiate(ContarScript::kTokenTemplate);
    numeroMovil = t;
    if (auto* n = t ? t->getComponent<PrefabNumeroArrastreContarScript>() : nullptr)
        n->showWithNumberAndPosition(numero, gameObject()->position());
}

void ArrastreContarNumeroScript::update() {
    GameObject* t = numeroMovil.get();
    if (!t) return;
    // The token goes with the finger that pressed this number, not one resting elsewhere.
    auto* in = eng::engine().system<eng::Input>();
    auto* ui = eng::engine().system<eng::UISystem>();
    auto* item = gameObject()->getComponent<eng::UIItem>();
    if (!in || !ui || !item) return;
    // The press is matched by finger, so two tiles held by two fingers each move their own token.
    // A touch that has neither begun nor moved leaves the token where it is.
    for (const eng::Touch& touch : in->touches())
        if (ui->pressedItem(touch.fingerId) == item &&
            (touch.phase == eng::TouchPhase::Began || touch.phase == eng::TouchPhase::Moved))
            t->setPosition({touch.worldPosition.x, touch.worldPosition.y, -4});
}

void ArrastreContarNumeroScript::release() {
    if (auto* f = fondo.get()) f->color.a = 1;
    // The step receives its own copy of the reference, so clearing numeroMovil on the next line
    // does not take the token from it. Once cleared, update stops moving a token that is already
    // being judged.
    if (auto* c = contarController.get()) c->startStep(c->releaseNumber(numeroMovil));
    numeroMovil = nullptr;
}

// ---- Token ----

void PrefabNumeroArrastreContarScript::showWithNumberAndPosition(int number, eng::Vec3 position) {
    numero = number;
    gameObject()->setLocalPosition(position);
    if (auto* s = gameObject()->getComponent<eng::Sprite>()) {
        s->sortingOrder = kSortingOrder;
        // The digits are not in numeric order in the table: 4 uses sprite 14, for instance. The
        // range check protects the ten entries; another number keeps the sprite the token already
        // has.
        if (number >= 0 && number <= 9) s->setSprite(kSpriteIds[number]);
    }
    eng::TweenDef def;
    def.time = timeToShow;
    def.ease = eng::Ease::OutElastic;
    eng::scaleTo(gameObject(), {1, 1, 1}, def);
}

// ---- Result slot ----

void ResultadoPrefabScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "numeroGmaeObject", numeroGmaeObject);
    ctx.ref(d, "audioSourceDestroy", audioSourceDestroy);
}

// Shows the digit whether it is right or wrong. A right one turns the slot green and sets solved,
// which closes it for good; a wrong one leaves it red, occupied and unsolved, the state that
// handle needs to let the digit be dragged out.
void ResultadoPrefabScript::setNumber(bool result, int n) {
    if (GameObject* digit = numeroGmaeObject.get()) {
        if (auto* s = digit->getComponent<eng::Sprite>()) s->setSprite("num_" + std::to_string(n));
        digit->setActive(true);
    }
    numberColocado = n;
    ocupied = true;
    auto* s = gameObject()->getComponent<eng::Sprite>();
    if (result) {
        if (s) s->color = verde;
        solved = true;
    } else if (s) {
        s->color = rojo;
    }
}

void ResultadoPrefabScript::update() {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    // numberCarried lets the slot know that a digit is already on its way from some slot, this one
    // included.
    finger.poll(*in, numberCarried, [this](const eng::Touch& t) { handle(int(t.phase), t.worldPosition); });
}

// Follows one drag through its phases. Only a red slot starts one; moving and ending count only
// while vamosAMover is set, so a finger that began elsewhere has no effect here.
void ResultadoPrefabScript::handle(int phase, eng::Vec2 p) {
    if (phase == int(eng::TouchPhase::Began)) {
        if (!insideBox(gameObject(), p) || !ocupied || solved) return;
        if (auto* c = contarController.get()) c->playAudioDown();
        // The slot becomes empty as the digit leaves, so a second press finds nothing to take
        // until setNumber fills it again.
        ocupied = false;
        GameObject* t = eng::engine().instantiate(ContarScript::kTokenTemplate);
        numeroMovil = t;
        if (auto* n = t ? t->getComponent<PrefabNumeroArrastreContarScript>() : nullptr)
            n->showWithNumberAndPosition(numberColocado, gameObject()->position());
        // From here numberCarried answers true for all slots, until the finger ends.
        vamosAMover = true;
        if (GameObject* digit = numeroGmaeObject.get()) digit->setActive(false);
        if (auto* s = gameObject()->getComponent<eng::Sprite>()) s->color = {1, 1, 1, 1};
    } else if (phase == int(eng::TouchPhase::Moved) && vamosAMover) {
        if (GameObject* t = numeroMovil.get()) t->setPosition({p.x, p.y, 0});
    } else if (phase == int(eng::TouchPhase::Ended) && vamosAMover) {
        // Cleared before the drop is judged, so that other slots can be picked from again straight
        // away.
        vamosAMover = false;
        startStep(release());
    }
}

eng::Step ResultadoPrefabScript::release() {
    eng::Log::info("Release");
    // The drop is judged on the same path as a token from a tile, in a step that runs on the
    // controller.
    if (numeroMovil)
        if (auto* c = contarController.get()) c->startStep(c->releaseNumber(numeroMovil));
    co_await eng::nextFrame();
}
