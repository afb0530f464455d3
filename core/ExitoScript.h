#pragma once
#include <engine/Behaviour.h>

#include <memory>

namespace eng {
class AudioSource;
class AudioClip;
class Particles;
} // namespace eng

// The success splash: the success image pops in with an elastic scale, the success sound plays and
// confetti rains. The star presentation runs only when GameState.showStars is set.
class ExitoScript : public eng::Behaviour {
    ENG_COMPONENT(ExitoScript)
public:
    static constexpr int kImageEnglish = 11;
    static constexpr int kImageValencia = 9;
    static constexpr int kImageCastellano = 10;
    static constexpr int kImageBien = 15;
    static constexpr int kImageMal = 16;
    static constexpr int kConfettiRate = 100; // particles of each confetti burst

    eng::Ref<eng::Particles> particulasEstrella1;
    eng::Ref<eng::Particles> confetiDelante;
    eng::Ref<eng::Particles> confetiDelante1;
    eng::Ref<eng::Particles> confetiDetras;
    eng::Ref<eng::Particles> confetiDetras2;
    eng::Ref<eng::AudioSource> audioSourceEstrella3;
    eng::Ref<eng::AudioSource> audioSourceExito;
    eng::Ref<eng::AudioSource> audioSourceFallo;
    std::shared_ptr<eng::AudioClip> clip0Estrellas;
    std::shared_ptr<eng::AudioClip> clip1Estrella;
    std::shared_ptr<eng::AudioClip> clip2Estrellas;
    std::shared_ptr<eng::AudioClip> clip3Estrellas;
    eng::Ref<eng::GameObject> exitoPrefab;
    eng::Ref<eng::GameObject> imageExito;
    float timeToShow = 1.0f;
    int starts = 0;
    int minis = 0;

    eng::Step showExito();
    void showWithStars();
    eng::Step playAudioExito(int estrellas);
    void playSoundExito();
    void rainConfeti();
    void onRelease();
    eng::Step goToMainView();
    void playSoundFallo();
    void playAudio3Stars();
    eng::Step showParticulasAfterDelay(eng::Ref<eng::Particles> particulas, float delay);
    void goNext(int num) {}
    void selectLanguageImage() {}
    void saveDB() {}

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Tints the sprite of its own object by the child's age when its screen opens.
class ExitoScript2 : public eng::Behaviour {
    ENG_COMPONENT(ExitoScript2)
public:
    void start() override;
};
