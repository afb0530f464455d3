/*
 * Declares a game of kRounds rounds over nine places, numbered 0 to 8 row by row. reticula and
 * mapaSolucion are both indexed by that number, which is what lets a handler without arguments,
 * touch1 to touch9, lead to the right cell through touch.
 */
#pragma once
#include "games/JuegoBaseScript.h"

#include <array>

// The monsters game: uncover the three parts of the monster on the card; wrong places cost lives.
class MonstruosScript : public JuegoBaseScript {
    ENG_COMPONENT(MonstruosScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 3.25f;

    eng::Ref<eng::GameObject> falloPrefab;
    eng::Ref<eng::GameObject> cartaMonstruo;
    std::vector<eng::Ref<eng::GameObject>> vidas, reticula, botones;
    eng::Ref<eng::AudioSource> acierto, fallo;
    // Set back to monstruos::kLives at each deal; the first so many objects of vidas are shown.
    int vidasDisponibles = 5;
    std::vector<std::string> guiaImagenes;
    // Holds the words "true" and "false", compared as text in touch.
    std::array<std::string, 9> mapaSolucion;
    std::string monstruo;

    void start() override;
    eng::Step showNewTarget();
    // Place k (0 to 8) tapped; bound as touch1 to touch9.
    eng::Step touch(int k);
    void touch1() { startStep(touch(0)); }
    void touch2() { startStep(touch(1)); }
    void touch3() { startStep(touch(2)); }
    void touch4() { startStep(touch(3)); }
    void touch5() { startStep(touch(4)); }
    void touch6() { startStep(touch(5)); }
    void touch7() { startStep(touch(6)); }
    void touch8() { startStep(touch(7)); }
    void touch9() { startStep(touch(8)); }
    void checkMonster();
    eng::Step callfalloPrefab();
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
