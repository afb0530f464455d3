/*
 * Adds to the base viewer controller a fail allowance computed from the pages, and handlers
 * reachable by name for closing the info box, going back and playing the result sounds.
 */
#include "viewer/GeneralControllerScript.h"

#include "viewer/Sound.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

// The base fields are read first, then this class's own; the maxFailsFor3Stars read here is the
// starting value that calculateMaxFails adds to.
void GeneralControllerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ViewerController::load(d, ctx);
    ctx.ref(d, "sprBackground", sprBackground);
    eng::get(d, "zOrder", zOrder);
    eng::get(d, "maxFailsFor3Stars", maxFailsFor3Stars);
}

const eng::HandlerTable& GeneralControllerScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(ViewerController::handlers())
                              .on("clickInfoBox", &GeneralControllerScript::clickInfoBox)
                              .on("goBack", &GeneralControllerScript::goBack)
                              .on("playAudioSuccess", &GeneralControllerScript::playAudioSuccess)
                              .on("playAudioFail", &GeneralControllerScript::playAudioFail)
                              .on("playAudioBounce", &GeneralControllerScript::playAudioBounce);
    return t;
}

// Each page adds a fifth of its goals, rounded down: 12 goals add 2. When that gives 0, as with 4
// goals, a page with more than three draggables adds 1 instead. The total accumulates, so a second
// call would count every page again.
void GeneralControllerScript::calculateMaxFails() {
    for (auto& p : listPages) {
        int add = int(float(p->successGoals) * 0.2f);
        if (add == 0) add = p->listDraggablesPrefabs.size() > 3 ? 1 : 0;
        maxFailsFor3Stars += add;
    }
}

void GeneralControllerScript::clickInfoBox(eng::GameObject*) {
    hideInfoBox();
}
void GeneralControllerScript::goBack() {
    startStep(goBackWithLoadingScene());
}
void GeneralControllerScript::playAudioSuccess() {
    sound::play(audioSourceSuccess.get());
}
void GeneralControllerScript::playAudioFail() {
    sound::play(audioSourceFail.get());
}
void GeneralControllerScript::playAudioBounce() {
    sound::play(audioSourceBounce.get());
}
