/*
 * Moves a card's background sideways in a chain of tweens, each naming the handler that starts the
 * next. The names passed to scrollBy must therefore match the keys in handlers(), or the chain
 * stops and onCompleteScroll never runs. The shifts of +0.5, -1 and +0.5 screens add up to zero,
 * so the background ends where it began.
 */
#include "activities/cards/ScrollInController.h"

#include "core/GameState.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace {

void scrollBy(eng::Sprite* bg, float screens, float time, float delay, const char* next,
              eng::GameObject* handlers) {
    if (!bg) return;
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::Linear;
    def.delay = delay;
    def.onComplete = next;
    def.onCompleteTarget = handlers;
    eng::GameObject* o = bg->gameObject();
    // The target is worked out from the position at the call, so each leg must start after the
    // previous one has ended. With a design width of 1000, x runs 0, 500, -500, 0.
    eng::Vec3 p = o->position();
    eng::moveTo(o, {p.x + screens * eng::engine().designSize().x, p.y, p.z}, def);
}

eng::Step scrollIn(eng::Ref<eng::Sprite> background, eng::Ref<eng::GameObject> handlers) {
    co_await eng::seconds(1);
    // The background may have gone during the wait, so it is checked again.
    if (!background) co_return;
    if (auto* box = background->gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
    scrollBy(background.get(), 0.5f, 1, 0, "scrollToRight", handlers.get());
}

} // namespace

const eng::HandlerTable& ScrollInController::handlers() const {
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("doScroll", &ScrollInController::doScroll)
                              .on("scrollToRight", &ScrollInController::scrollToRight)
                              .on("scrollToCenter", &ScrollInController::scrollToCenter)
                              .on("onCompleteScroll", &ScrollInController::onCompleteScroll)
                              .on("activateContainers", &ScrollInController::activateContainers);
    return t;
}

void ScrollInController::doScroll() {
    startStep(scrollIn(sprBackground, gameObject()));
}

void ScrollInController::scrollToRight() {
    scrollBy(sprBackground.get(), -1, 2, 0.5f, "scrollToCenter", gameObject());
}

void ScrollInController::scrollToCenter() {
    scrollBy(sprBackground.get(), 0.5f, 1, 0.5f, "onCompleteScroll", gameObject());
}

void ScrollInController::onCompleteScroll() {
    if (auto* box = sprBackground ? sprBackground->gameObject()->getComponent<eng::BoxCollider>() : nullptr)
        box->enabled = true;
    // This flag is shared by the whole game; it is cleared even without a background.
    GameState::Instance().gamePaused = false;
    scrollEnded();
}

void ScrollInController::activateContainers() {
    eng::Log::info("activateContainers");
    if (currentPage)
        for (auto& ref : currentPage->listTouchablesPrefabs)
            if (ref) ref->setActive(true);
}
