#pragma once
#include "JuegoBaseScript.h"

#include <engine/Math.h>

#include <string>
#include <vector>

class BanyoLetrasScript;

// One floating bubble with a digit; it polls touches itself.
class BurbujaBanyoScript : public eng::Behaviour {
    ENG_COMPONENT(BurbujaBanyoScript)
public:
    std::string letra;
    eng::Ref<eng::GameObject> letraSprite;
    eng::Ref<eng::GameObject> burbujaExplotada;
    eng::Ref<eng::AudioSource> aciertoAudio, falloAudio;
    eng::Ref<BanyoLetrasScript> parent;
    bool tocada = false;
    FollowedFinger finger_;

    void updateLetra();
    void update() override;
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase);
    eng::Step pressed();
    void move() {}

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Bubbles: ten bubbles drift under a gravity that changes every second; the child pops those
// with the target digit. Three rounds at level 1, six at levels 2 and 3.
class BanyoLetrasScript : public JuegoBaseScript {
    ENG_COMPONENT(BanyoLetrasScript)
public:
    static constexpr float kWait = 0.5f;
    static constexpr int kBubbles = 10;
    static constexpr const char* kCopyName = "burbuja(Clone)";

    eng::Ref<eng::GameObject> burbujaPrefab;
    eng::Ref<eng::GameObject> letraAmostrar;
    std::vector<eng::Ref<eng::GameObject>> pompas;
    std::vector<std::string> abcdario;
    int aciertos = 0;
    int numNumeros = 0;
    float interval = 1;
    // The screen's gravity while it is open (world units a second squared); the bubbles drift.
    eng::Vec2 gravedad{0, -12};

    static std::vector<std::string> digitsFor(int level);
    static int roundsFor(int level) { return level == 1 ? 3 : 6; }

    void start() override;
    void onDestroy() override;
    eng::Step showNewTarget();
    void StartMetronome();
    eng::Step DoTick();
    bool checkBubble(const std::string& letraBub);
    // The game is won at level 1 or 2 and a tap does nothing.
    bool pastTheEnd() const { return index >= int(abcdario.size()); }
    void deleteAllBubbles();
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::GameObject* makeBubble(const std::string& digit);
    eng::StepHandle tick_;
    bool gravitySet_ = false;
    eng::Vec2 oldGravity_;
};
