#pragma once
#include "viewer/ViewerController.h"

#include "engine/Math.h"

namespace eng {
class Sprite;
}

// A card controller with the placement lists, the background and the fail counting that the counting,
// memory and vocabulary activities share.
class GeneralControllerScript : public ViewerController {
    ENG_COMPONENT(GeneralControllerScript)
public:
    int zOrder = 0;
    eng::Ref<eng::Sprite> sprBackground;
    std::vector<eng::Vec3> listAvailablePositions;
    ObjectList listContainersUsed;
    ObjectList listPlaceHoldersSprites;
    int fails = 0;
    int maxFailsFor3Stars = 0;

    void showExitoSplash() override {}
    void calculateMaxFails();
    ObjectList& getListContainersUsed() { return listContainersUsed; }
    void clickInfoBox(eng::GameObject* item);
    void goBack();
    void playAudioSuccess();
    void playAudioFail();
    void playAudioBounce();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
