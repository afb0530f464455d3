/*
 * Drives two kinds of page dots. PagesIndicatorScript grows a row by cloning its first dot and
 * moves currentIndicator along it, while PaginadorScript switches sprites on five fixed dots. The
 * row needs one dot in listIndicators and a container before any can be added.
 */
#include "viewer/PagesIndicatorScript.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

void PagesIndicatorScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "container", container);
    ctx.refs(d, "listIndicators", listIndicators);
}

void PagesIndicatorScript::addIndicators(int n) {
    // The first dot already exists, so n pages need n - 1 clones: 4 pages add 3.
    for (int i = 0; i < n - 1; ++i) {
        eng::Log::info("addIndicatorssssssssss");
        addNewIndicator(false);
    }
}

void PagesIndicatorScript::addNewIndicator(bool enable) {
    eng::Log::info("addNewIndicator");
    // The first dot is the template for clones, so without it or the container nothing is added.
    if (listIndicators.empty() || !listIndicators.front() || !container) return;
    eng::GameObject* first = listIndicators.front().get();
    auto* fs = first->getComponent<eng::Sprite>();
    float w = fs ? fs->untrimmedBounds().size().x : 0;
    int k = int(listIndicators.size());
    eng::GameObject* last = listIndicators.back() ? listIndicators.back().get() : first;
    eng::Vec3 lp = last->localPosition();
    eng::GameObject* dot = eng::engine().clone(*first, container.get());
    dot->setName("PageIndicator" + std::to_string(k + 1));
    // With enable true the clone simply keeps the sprite the first dot has at this moment.
    if (!enable)
        if (auto* s = dot->getComponent<eng::Sprite>()) s->setSprite(kDisabledSpriteID);
    // Spaced 1.2 dot widths from the last dot, leaving a gap of 0.2 widths.
    dot->setLocalPosition({lp.x + 1.2f * w, lp.y, lp.z});
    eng::Vec3 cp = container->localPosition();
    // The container's starting x is remembered once. Each shift is computed from it, so shifts do
    // not pile up as dots are added.
    if (!anchorKnown_) {
        anchorKnown_ = true;
        anchorX_ = cp.x;
    }
    // k is the count before this dot. With w 10 and k 3, the container sits 13.2 left of its
    // anchor.
    container->setLocalPosition({anchorX_ + 1.2f * w * -0.55f * float(k - 1), cp.y, cp.z});
    listIndicators.emplace_back(dot);
}

// Does nothing on the last dot. With disableCurrent false the dot just left stays lit, giving a
// trail of visited pages.
void PagesIndicatorScript::enableNextIndicator(bool disableCurrent) {
    if (currentIndicator + 1 >= int(listIndicators.size())) return;
    ++currentIndicator;
    enableIndicator(currentIndicator);
    if (disableCurrent) disableIndicator(currentIndicator - 1);
}

void PagesIndicatorScript::enablePreviousIndicator(bool disableCurrent) {
    // Stops at the first dot, mirroring the upper limit in enableNextIndicator().
    if (listIndicators.size() < 2 || currentIndicator <= 0) return;
    --currentIndicator;
    enableIndicator(currentIndicator);
    if (disableCurrent) disableIndicator(currentIndicator + 1);
}

void PagesIndicatorScript::enableIndicator(int index) {
    if (index < 0 || index >= int(listIndicators.size()) || !listIndicators[size_t(index)]) return;
    eng::GameObject* dot = listIndicators[size_t(index)].get();
    if (auto* s = dot->getComponent<eng::Sprite>()) s->setSprite(kEnabledSpriteID);
    eng::TweenDef up;
    up.time = 0.3f;
    up.ease = eng::Ease::OutElastic;
    eng::scaleTo(dot, {1.4f, 1.4f, 1}, up);
    eng::TweenDef down;
    down.time = 0.1f;
    // Equals the first tween's duration, so the dot settles back to 1 just as the swell to 1.4
    // ends.
    down.delay = 0.3f;
    down.ease = eng::Ease::InSine;
    eng::scaleTo(dot, {1, 1, 1}, down);
}

// Changes only the sprite; an index outside the row or an empty reference is ignored.
void PagesIndicatorScript::disableIndicator(int index) {
    if (index < 0 || index >= int(listIndicators.size()) || !listIndicators[size_t(index)]) return;
    if (auto* s = listIndicators[size_t(index)]->getComponent<eng::Sprite>()) s->setSprite(kDisabledSpriteID);
}

void PaginadorScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "pagin1", pagin1);
    ctx.ref(d, "pagin2", pagin2);
    ctx.ref(d, "pagin3", pagin3);
    ctx.ref(d, "pagin4", pagin4);
    ctx.ref(d, "pagin5", pagin5);
}

// Tolerates an unset dot or one without a sprite, so a scene may leave some out.
static void setDot(const eng::Ref<eng::GameObject>& o, int id) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->setSprite(id);
}

void PaginadorScript::deselect() {
    for (auto* o : {&pagin1, &pagin2, &pagin3, &pagin4, &pagin5})
        setDot(*o, 11);
}

// Clears all the dots first so that at most one is selected. Dots count from 1, so 3 picks
// dots[2]; a number outside 1 to 5 leaves none selected.
void PaginadorScript::active(int number) {
    deselect();
    const eng::Ref<eng::GameObject>* dots[] = {&pagin1, &pagin2, &pagin3, &pagin4, &pagin5};
    if (number >= 1 && number <= 5) setDot(*dots[number - 1], 12);
}
