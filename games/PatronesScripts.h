#pragma once
#include "games/JuegoBaseScript.h"

// The patterns game: five colouring boards; pick a palette colour and tap the areas.
class PatronesScript : public JuegoBaseScript {
    ENG_COMPONENT(PatronesScript)
public:
    eng::Ref<eng::GameObject> verdeBtn, amarilloBtn, azulBtn, rojoBtn;
    std::vector<eng::Ref<eng::GameObject>> paginas;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    std::vector<std::string> imagenes;
    eng::Color colorSelected{1, 1, 1, 1};

    void start() override;
    eng::Step showNewTarget();
    eng::Step callSplash() { return callSplashBarFirst(64.6f); }
    void verde() { choose(0); }
    void amarillo() { choose(1); }
    void azul() { choose(2); }
    void rojo() { choose(3); }
    // A board won: its sound and the next round step.
    void boardWon();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void choose(int colour);
};

// One colouring board: its groups of areas (polygon colliders), coloured by taps while its page is shown.
class PatronBoard : public JuegoBaseScript {
public:
    eng::Ref<PatronesScript> parent;
    // pat1 to pat5, then the model lists pat1_2 and pat2_2.
    std::vector<std::vector<eng::Ref<eng::GameObject>>> groups =
        std::vector<std::vector<eng::Ref<eng::GameObject>>>(7);
    eng::Ref<eng::AudioSource> click, fallo, acierto;
    eng::Color color1, color2, color3;

    void start() override;
    void update() override { pollTouches(); }
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    void checkColor();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;

protected:
    PatronBoard() = default;
    PatronBoard(const PatronBoard&) = default;
    virtual int board() const = 0;

private:
    eng::Color colour(int k) const { return k == 0 ? color1 : k == 1 ? color2 : color3; }
    bool won_ = false;
};

class Patron1Script : public PatronBoard {
    ENG_COMPONENT(Patron1Script)
protected:
    int board() const override { return 1; }
};
class Patron2Script : public PatronBoard {
    ENG_COMPONENT(Patron2Script)
protected:
    int board() const override { return 2; }
};
class Patron3Script : public PatronBoard {
    ENG_COMPONENT(Patron3Script)
protected:
    int board() const override { return 3; }
};
class Patron4Script : public PatronBoard {
    ENG_COMPONENT(Patron4Script)
protected:
    int board() const override { return 4; }
};
class Patron5Script : public PatronBoard {
    ENG_COMPONENT(Patron5Script)
protected:
    int board() const override { return 5; }
};
