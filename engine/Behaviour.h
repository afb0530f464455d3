#pragma once
#include "Object.h"
#include "Step.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace eng {

class Behaviour;

// Handlers by name, per behaviour class; a derived class extends its base's table.
class HandlerTable {
public:
    using Fn = std::function<void(Behaviour&, GameObject* sender)>;

    HandlerTable() = default;
    static HandlerTable extend(const HandlerTable& base) { return base; }

    template <class T> HandlerTable& on(const std::string& name, void (T::*fn)()) {
        fns_[name] = [fn](Behaviour& b, GameObject*) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }
    template <class T> HandlerTable& on(const std::string& name, void (T::*fn)(GameObject*)) {
        fns_[name] = [fn](Behaviour& b, GameObject* s) { (static_cast<T&>(b).*fn)(s); };
        return *this;
    }
    // A handler that is a timed step starts it on the behaviour.
    template <class T> HandlerTable& on(const std::string& name, Step (T::*fn)());

    const Fn* find(const std::string& name) const {
        auto it = fns_.find(name);
        return it == fns_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Fn> fns_;
};

// A scripted component: the engine calls its hooks while its object is active.
class Behaviour : public Component {
public:
    // Once, when the object is created or added (scene data already loaded).
    virtual void awake() {}
    // Each time the behaviour becomes active; the first time inside the call that activates it.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The opening step: once, before the first update, on the first frame the object is active.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    // The GUI-event pass, once a frame after the late step.
    virtual void onGUI() {}
    virtual void onPointerEnter() {}
    virtual void onPointerLeave() {}
    virtual void onDestroy() {}

    virtual const HandlerTable& handlers() const;
    // Runs the named handler; false when this class has none.
    bool invoke(const std::string& name, GameObject* sender = nullptr);

    StepHandle startStep(Step step);
    void stopAllSteps();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle plumbing used by the object and the loop.
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDestroyed() override;
    bool started() const { return started_; }
    void runStart();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

template <class T> HandlerTable& HandlerTable::on(const std::string& name, Step (T::*fn)()) {
    fns_[name] = [fn](Behaviour& b, GameObject*) { b.startStep((static_cast<T&>(b).*fn)()); };
    return *this;
}

} // namespace eng
