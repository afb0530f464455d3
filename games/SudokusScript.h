#pragma once
#include "JuegoBaseScript.h"

#include <array>
#include <string>
#include <vector>

// Shape sudoku: a 3 x 3 square of three shapes with blanks that the child fills by dragging
// the shapes from three pieces. Six rounds: three blanks, then five.
class SudokusScript : public JuegoBaseScript {
    ENG_COMPONENT(SudokusScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 3.25f;

    eng::Ref<eng::GameObject> img1, img2, img3;
    std::vector<eng::Ref<eng::GameObject>> ventanas;
    std::array<std::string, 3> guiaImagenes;
    std::array<std::string, 9> guiaSoluciones;
    int tocados = 0;
    int objetivos = 0;
    eng::Ref<eng::AudioSource> bien, mal;

    // The nine cells for shapes a, b, c: row 1 a b c, then layout 1 (b c a / c a b) or 2 (c a b / b c a).
    static std::array<std::string, 9> square(const std::string& a, const std::string& b, const std::string& c,
                                             int layout);
    // Blank while the cell's sprite is scaled to nothing.
    static bool blank(const eng::GameObject* cell);

    void start() override;
    void update() override { pollTouches(); }
    eng::Step showNewTarget();
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
