#pragma once
#include "engine/Behaviour.h"

namespace eng {
class TextMesh;
}

// The time counter (counts down while started, stops at 0) or the score of a card screen.
class CounterScript : public eng::Behaviour {
    ENG_COMPONENT(CounterScript)
public:
    eng::Ref<eng::TextMesh> txtCounter;
    bool isTimeCounter = false;
    bool timeCounterStarted = false;
    float counter = 0;
    float endTime = 0;
    float lastTime = 0;

    void initCounter(float startTime, bool timeCounter, bool startNow);
    void startCounter();
    void pauseCounter();
    void resumeCounter();
    void increaseCounter(float addToCounter);
    void decreaseCounter(float deductToCounter);
    float getCounter() const { return counter; }
    void update() override;

    void load(const eng::Json& data, eng::LoadContext& ctx) override;

private:
    void show();
};
