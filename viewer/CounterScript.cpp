/*
 * Keeps a number and its text in step, either as a score or as a countdown that update lowers by
 * the time passed since the last frame.
 */
#include "viewer/CounterScript.h"

#include "engine/Engine.h"
#include "engine/Text.h"

#include <algorithm>

void CounterScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtCounter", txtCounter);
    eng::get(d, "isTimeCounter", isTimeCounter);
    eng::get(d, "counter", counter);
}

void CounterScript::show() {
    // The fraction is cut off, so 9.7 shows as 9.
    if (txtCounter) txtCounter->setText(std::to_string(int(counter)));
}

void CounterScript::initCounter(float startTime, bool timeCounter, bool startNow) {
    counter = startTime;
    show();
    isTimeCounter = timeCounter;
    lastTime = eng::time();
    if (startNow) startCounter();
}

void CounterScript::startCounter() {
    timeCounterStarted = true;
    endTime = eng::time() - counter;
    // Taking the time afresh keeps a pause from being deducted on the next update.
    lastTime = eng::time();
}

void CounterScript::resumeCounter() {
    startCounter();
}
void CounterScript::pauseCounter() {
    timeCounterStarted = false;
}

void CounterScript::increaseCounter(float a) {
    counter += a;
    show();
}

void CounterScript::decreaseCounter(float d) {
    // Stops at zero: 0.3 less 0.5 gives 0.
    counter = std::max(counter - d, 0.0f);
    show();
}

void CounterScript::update() {
    if (!isTimeCounter || !timeCounterStarted) return;
    decreaseCounter(eng::time() - lastTime);
    lastTime = eng::time();
}
