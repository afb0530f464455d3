/*
 * Turns the engine's lifecycle calls into a scripted component's hooks, and runs its named
 * handlers and timed steps. Attaching to an active object leads to onActiveChanged, which wakes
 * the behaviour and then enables it; while the engine is loading, attaching does nothing. The
 * hooks go through Engine::guarded, and flags keep awake and start to one run each. Timed steps
 * are handed to the current engine with this behaviour as host, so going inactive or being
 * destroyed can stop them together.
 */
#include "Behaviour.h"

#include "Engine.h"
#include "Log.h"
#include "StepState.h"

namespace eng {

const HandlerTable& Behaviour::handlers() const {
    static const HandlerTable empty;
    return empty;
}

bool Behaviour::invoke(const std::string& name, GameObject* sender) {
    const auto* fn = handlers().find(name);
    if (!fn) return false;
    Engine::guarded(name.c_str(), [&] { (*fn)(*this, sender); });
    return true;
}

StepHandle Behaviour::startStep(Step step) {
    auto st = std::make_shared<StepState>();
    st->handle = step.release();
    if (!st->handle) return StepHandle(st);
    st->handle.promise().state = st.get();
    st->host = this;
    st->hostRef = weak_from_this();
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed()) {
        Log::warning(std::string("A timed step could not start: its object is inactive (") + typeName() +
                     ")");
        st->finish();
        return StepHandle(st);
    }
    auto* e = Engine::currentOrNull();
    if (!e) {
        st->finish();
        return StepHandle(st);
    }
    // The engine holds the step before its first part runs, so a stopAllSteps made inside that
    // part reaches an engine that already has it.
    e->scheduleStep(st);
    st->resume();
    return StepHandle(st);
}

void Behaviour::stopAllSteps() {
    if (auto* e = Engine::currentOrNull()) e->stopStepsOf(this);
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            Engine::guarded("awake", [this] { awake(); });
        }
        Engine::guarded("onEnable", [this] { onEnable(); });
    } else {
        Engine::guarded("onDisable", [this] { onDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::onAttach() {
    // Objects built from data wake up once their references are resolved (the loader calls onActiveChanged).
    auto* e = Engine::currentOrNull();
    if (e && e->loading()) return;
    if (gameObject()->activeInHierarchy()) onActiveChanged(true);
}

void Behaviour::onActiveChanged(bool active) {
    if (active) {
        if (!awoken_) {
            // Set before the call, so an awake that switches its own object off and on does not
            // run again.
            awoken_ = true;
            Engine::guarded("awake", [this] { awake(); });
        }
        // Tested after awake, which may itself have disabled or destroyed the behaviour or
        // deactivated its object.
        if (enabled_ && !destroyed() && gameObject()->activeInHierarchy()) {
            enabledCalled_ = true;
            Engine::guarded("onEnable", [this] { onEnable(); });
        }
    } else {
        stopAllSteps();
        if (enabledCalled_ && enabled_) {
            enabledCalled_ = false;
            Engine::guarded("onDisable", [this] { onDisable(); });
        }
    }
}

void Behaviour::onDestroyed() {
    stopAllSteps();
    if (awoken_) Engine::guarded("onDestroy", [this] { onDestroy(); });
}

void Behaviour::runStart() {
    if (started_) return;
    started_ = true;
    Engine::guarded("start", [this] { start(); });
}

} // namespace eng
