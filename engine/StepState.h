#pragma once
#include "Step.h"

#include <memory>

namespace eng {

class Behaviour;
class Component;

// The scheduler's record of one started step.
struct StepState {
    Step::Handle handle;
    const Behaviour* host = nullptr;
    std::weak_ptr<Component> hostRef;
    Wait wait;
    float resumeAt = 0;
    uint64_t readyFrame = 0;
    bool done = false;
    bool stopped = false;
    bool executing = false;

    // Resumes the coroutine once; afterwards frees it when it ended or was stopped.
    void resume();
    void finish();
};

} // namespace eng
