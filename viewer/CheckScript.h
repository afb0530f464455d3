#pragma once
#include "engine/Behaviour.h"

// The check mark of a right answer.
class CheckScript : public eng::Behaviour {
    ENG_COMPONENT(CheckScript)
public:
    static constexpr const char* kTemplate = "Prefabs/Viewer/CheckPrefab";

    void showWithElasticBounce();
    void hideWithDelay(float delay);
    void onComplete() {}
    const eng::HandlerTable& handlers() const override;
};

// True for a copy of the check-mark template ("CheckPrefab(Clone)").
bool isCheckMark(const eng::GameObject* o);
