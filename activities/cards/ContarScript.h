#pragma once
#include "viewer/GeneralControllerScript.h"

#include "core/FollowedFinger.h"

#include "engine/Math.h"

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
class Sprite;
} // namespace eng

// The counting card: the child writes how many things a picture holds by dragging digits from the
// number tiles into the result slots beside it.
class ContarScript : public GeneralControllerScript {
    ENG_COMPONENT(ContarScript)
public:
    static constexpr const char* kSlotTemplate = "Prefabs/Viewer/resultado";
    static constexpr const char* kTokenTemplate = "Prefabs/Viewer/PrefabNumeroArrastreContar";
    static constexpr const char* kSmokeTemplate = "Prefabs/Viewer/humoPrefab";
    static constexpr const char* kSlotsRight = "DERECHA";

    eng::Ref<eng::AudioSource> audioSourceNumeros;
    std::shared_ptr<eng::AudioClip> clipCorrecto, clipIncorrecto, clipDestroy, clipDown;
    ObjectList listContenedores;
    int kMaxFailsFor3Stars = 1;

    void start() override;
    void update() override;
    void showExitoSplash() override;
    void loadCardContar() override;

    eng::Step releaseNumber(eng::Ref<eng::GameObject> numero);
    int calculateStars();
    int Fails() const { return fails; }
    void playAudioCorrecto();
    void playAudioIncorrecto();
    void playAudioDestroy();
    void playAudioDown();
    // For a screen to bind; they do nothing.
    void onDown() {}
    void goPause() {}
    void clickPauseBox() {}
    void checkSuccessWhenErrorEnabled() {}

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void setUpFirstPage();
    void play(const std::shared_ptr<eng::AudioClip>& clip);
};

// A number tile of the screen: pressed, it makes a digit token that follows the finger.
class ArrastreContarNumeroScript : public eng::Behaviour {
    ENG_COMPONENT(ArrastreContarNumeroScript)
public:
    int numero = 0;
    eng::Ref<eng::Sprite> fondo;
    bool isSelected = false;
    eng::Ref<ContarScript> contarController;
    eng::Ref<eng::GameObject> numeroMovil;

    void start() override;
    void update() override;
    void onDown();
    void release();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// The dragged digit.
class PrefabNumeroArrastreContarScript : public eng::Behaviour {
    ENG_COMPONENT(PrefabNumeroArrastreContarScript)
public:
    // Sprite numbers of the digits 0 to 9 in the token's atlas.
    static constexpr int kSpriteIds[10] = {12, 2, 18, 9, 14, 3, 16, 11, 10, 0};
    static constexpr int kSortingOrder = 4;
    static constexpr float timeToShow = 0.3f;

    int numero = 0;

    void showWithNumberAndPosition(int number, eng::Vec3 position);
};

// One result slot: empty, red (a wrong digit, which can be dragged out again) or green (solved).
class ResultadoPrefabScript : public eng::Behaviour {
    ENG_COMPONENT(ResultadoPrefabScript)
public:
    int number = 0;
    eng::Ref<eng::GameObject> numeroGmaeObject;
    bool solved = false;
    eng::Ref<eng::AudioSource> audioSourceDestroy;
    eng::Ref<ContarScript> contarController;
    int numberColocado = 0;
    eng::Color rojo{228 / 255.f, 50 / 255.f, 39 / 255.f, 1};
    eng::Color verde{12 / 255.f, 165 / 255.f, 37 / 255.f, 1};
    bool ocupied = false;
    bool vamosAMover = false;
    eng::Ref<eng::GameObject> numeroMovil;
    FollowedFinger finger;

    void setNumber(bool result, int number);
    // Phases 0 began, 1 moved, 3 ended, at a world point.
    void handle(int phase, eng::Vec2 point);
    void update() override;
    eng::Step release();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
};
