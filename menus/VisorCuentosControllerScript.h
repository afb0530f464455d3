#pragma once
#include <engine/Behaviour.h>

#include <memory>
#include <string>

namespace eng {
class Sprite;
class Texture;
} // namespace eng

// The story of the unit: nine page pictures in a frame, and the story video.
class VisorCuentosControllerScript : public eng::Behaviour {
    ENG_COMPONENT(VisorCuentosControllerScript)
public:
    static constexpr float kSingleWidth = 524, kSpreadWidth = 1034, kFrameHeight = 494;

    eng::Ref<eng::Sprite> placeholder;
    eng::Ref<eng::GameObject> adelanteButton, atrasButton, storyFrameSprite, botonImprimir;
    std::shared_ptr<eng::Texture> spriteData;
    int indexEnciclopedia = 1;
    int maxPagesEnciclopedia = 9;

    void start() override;
    eng::Step showImage();
    void adelante();
    void atras();
    void goToVideo();
    // The print button: the page on show in the desktop's viewer, to print from there.
    void imprimir();

    static std::string pageUrl(int unit, int page);
    static std::string videoUrl(const std::string& videoName);

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
