/*
 * Runs coroutines that suspend on a Wait and are resumed through their StepState. A co_await
 * becomes an awaiter that either continues at once or records what to wait for, and from which
 * time and frame; resume() then runs the coroutine up to its next wait. finish() marks the record
 * done and frees the coroutine frame.
 */
#include "Step.h"

#include "Engine.h"
#include "Log.h"
#include "StepState.h"

#include <cstdio>

namespace eng {

void StepState::resume() {
    if (done || stopped || !handle) return;
    executing = true;
    // Cleared before resuming, because the coroutine writes its next wait into this field while it
    // runs.
    wait = Wait{};
    handle.resume();
    executing = false;
    if (handle.done() || stopped) finish();
}

void StepState::finish() {
    done = true;
    // A step that stops itself is still running here, so its frame is kept until resume() calls
    // finish() again with executing off.
    if (handle && !executing) {
        handle.destroy();
        handle = {};
    }
}

bool StepHandle::done() const {
    return !s_ || s_->done;
}

void StepHandle::stop() {
    if (!s_ || s_->done) return;
    s_->stopped = true;
    s_->finish();
}

bool WaitAwaiter::await_ready() const {
    switch (wait.kind) {
    case WaitKind::None:
        return true;
    case WaitKind::Condition:
        return !wait.condition || wait.condition();
    case WaitKind::Step:
        return !wait.step || wait.step->done;
    case WaitKind::Seconds:
        return false;
    default:
        return false;
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Step::promise_type> h) {
    StepState* st = h.promise().state;
    if (!st) return;
    auto& e = Engine::current();
    st->wait = wait;
    st->resumeAt = e.time() + wait.seconds;
    // Frame and condition waits are next looked at on the next frame.
    st->readyFrame = e.frameCount() + 1;
}

bool StepAwaiter::await_suspend(std::coroutine_handle<Step::promise_type> h) {
    StepState* parent = h.promise().state;
    auto child = std::make_shared<StepState>();
    child->handle = step.release();
    if (!child->handle) return false;
    child->handle.promise().state = child.get();
    if (parent) {
        child->host = parent->host;
        child->hostRef = parent->hostRef;
    }
    auto& e = Engine::current();
    e.scheduleStep(child);
    child->resume();
    // A child that ended in its first run lets the parent go on without suspending; otherwise the
    // parent waits on the child's record.
    if (child->done) return false;
    if (parent) {
        parent->wait = Wait{WaitKind::Step, 0, {}, child};
        parent->readyFrame = e.frameCount();
    }
    return true;
}

WaitAwaiter Step::promise_type::await_transform(StepHandle h) {
    return WaitAwaiter{waitFor(h)};
}

void Step::promise_type::unhandled_exception() {
    try {
        try {
            // Rethrown to learn the exception's type. Once this function returns, the coroutine
            // goes to its final suspend and resume() finds it done.
            throw;
        } catch (const std::exception& ex) {
            Log::error(std::string("Unhandled error in a timed step: ") + ex.what());
        } catch (...) {
            Log::error("Unhandled error in a timed step");
        }
    } catch (...) {
        // No memory even for the log line: the step ends all the same.
        std::fputs("Unhandled error in a timed step\n", stderr);
    }
}

Wait nextFrame() {
    return Wait{WaitKind::Frame, 0, {}, {}};
}
Wait endOfFrame() {
    return Wait{WaitKind::EndOfFrame, 0, {}, {}};
}
Wait seconds(float s) {
    return Wait{WaitKind::Seconds, s, {}, {}};
}
Wait until(std::function<bool()> condition) {
    return Wait{WaitKind::Condition, 0, std::move(condition), {}};
}
Wait waitFor(const StepHandle& h) {
    return Wait{WaitKind::Step, 0, {}, h.state()};
}

} // namespace eng
