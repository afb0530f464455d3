#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace eng {

class Behaviour;
struct StepState;

// A timed step: a coroutine that runs on a host behaviour.
//   eng::Step Foo::blink() { co_await eng::seconds(0.5f); hide(); }
// Started with host->startStep(blink()); it runs at once up to its first wait.
class Step {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Step() = default;
    explicit Step(Handle h) : h_(h) {}
    Step(Step&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Step& operator=(Step&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Step() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

private:
    Handle h_;
};

// What a suspended step waits for.
enum class WaitKind { None, Frame, EndOfFrame, Seconds, Condition, Step };

struct Wait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<StepState> step;
};

// A handle on a started step: ask whether it ended, or stop it.
class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::shared_ptr<StepState> s) : s_(std::move(s)) {}
    bool done() const;
    void stop();
    const std::shared_ptr<StepState>& state() const { return s_; }

private:
    std::shared_ptr<StepState> s_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Step::promise_type> h);
    void await_resume() const {}
};

// Awaiting another step runs it on the same host and resumes when it ends.
struct StepAwaiter {
    Step step;
    std::shared_ptr<StepState> child;
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<Step::promise_type> h);
    void await_resume() const {}
};

struct Step::promise_type {
    StepState* state = nullptr;
    Step get_return_object() { return Step(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    WaitAwaiter await_transform(Wait w) { return WaitAwaiter{std::move(w)}; }
    StepAwaiter await_transform(Step s) { return StepAwaiter{std::move(s), nullptr}; }
    WaitAwaiter await_transform(StepHandle h);
};

// Waits
Wait nextFrame();
Wait endOfFrame();
Wait seconds(float s);
Wait until(std::function<bool()> condition);
Wait waitFor(const StepHandle& h);

} // namespace eng
