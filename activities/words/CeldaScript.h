#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <memory>
#include <string>

struct ElementCelda;
class ViewerController;
namespace eng {
class Sprite;
class TextMesh;
class AudioSource;
} // namespace eng

// One letter cell of the word search (and of the hangman's letter row): a press starts a drag
// selection on it, the pointer passing over other cells adds them.
class CeldaScript : public eng::Behaviour {
    ENG_COMPONENT(CeldaScript)
public:
    eng::Ref<eng::Sprite> sprBackgroundSelected;
    eng::Ref<eng::Sprite> sprBackgroundUnSelected;
    eng::Ref<eng::TextMesh> txtLetter;
    eng::Ref<eng::AudioSource> audioSourceSelected;
    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::GameObject> mainController;
    std::string letter;
    bool selected = false;
    bool isSolution = false;
    std::string strImageName;
    std::string strImageSelectedName;
    std::shared_ptr<ElementCelda> elementCelda;
    eng::Vec3 touchCurrent;
    std::string letra; // the hangman's letter

    void onDown();
    void onRelease();
    void update() override;
    bool checkCelda(eng::Vec3 touch);
    void selectCelda();
    void deselectCelda();
    std::string getCeldaLetter() const;
    void setCeldaLetter(const std::string& text);
    void playAudioSelected();
    void effectWordCorrectWithDelay(float delay);
    void onCompleteEffectWordCorrect();
    void effectScaleUpDown(float scaleUp, float time);
    void onCompleteEffectScaleUpDown();

    void awake() override;
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
