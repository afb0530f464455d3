/*
 * Holds the fixed tables of the patterns game and draws its hints. Colours travel as an index 0 to
 * 2 into the three colours that boardColours picks; judgedGroups and hints use the same index for
 * the same group, so a hint in a judged group has the colour the board later expects there. All
 * chance comes from the rnd passed in.
 */
#include "games/PatronesRules.h"

#include <algorithm>

namespace patrones {

const std::array<PaletteColour, 4>& palette() {
    static const std::array<PaletteColour, 4> p = {{{"verde", eng::Color::rgba8(16, 147, 117)},
                                                    {"amarillo", eng::Color::rgba8(241, 190, 69)},
                                                    {"azul", eng::Color::rgba8(32, 149, 209)},
                                                    {"rojo", eng::Color::rgba8(232, 80, 14)}}};
    return p;
}

// An unknown name gives white, which colourName turns into "blanco".
eng::Color paletteColor(const std::string& name) {
    for (auto& p : palette())
        if (name == p.handler) return p.color;
    return {1, 1, 1, 1};
}

std::string colourName(eng::Color c) {
    for (auto& p : palette())
        if (p.color == c) return p.handler;
    return "blanco";
}

std::array<eng::Color, 3> boardColours(int c) {
    static const char* table[4][3] = {{"rojo", "azul", "amarillo"},
                                      {"azul", "amarillo", "rojo"},
                                      {"verde", "amarillo", "azul"},
                                      {"azul", "rojo", "verde"}};
    c = std::clamp(c, 0, 3);
    return {paletteColor(table[c][0]), paletteColor(table[c][1]), paletteColor(table[c][2])};
}

std::vector<Judged> judgedGroups(int board) {
    switch (board) {
    // Groups 1 and 2 share a colour here, as do 3 and 4.
    case 3:
        return {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    case 4:
        return {{0, 0}, {1, 1}, {4, 0}, {2, 2}, {3, 0}};
    default:
        return {{0, 0}, {1, 1}, {2, 2}};
    }
}

std::vector<Hint> hints(int board, const std::array<int, kGroups>& sizes, const Draw& rnd,
                        std::array<eng::Color, 3>& colours) {
    std::vector<Hint> out;
    // Drops the -1 that draw gives for an empty range as well as areas past the group's end.
    auto add = [&](int group, int area, int colour) {
        if (area >= 0 && area < sizes[size_t(group)]) out.push_back({group, area, colour});
    };
    // An index of `group` drawn from lo up to hi (the group's size when hi is -1); -1 when empty.
    auto draw = [&](int group, int lo, int hi = -1) {
        int top = hi < 0 ? sizes[size_t(group)] : hi;
        if (top <= lo) return -1;
        return rnd(lo, top);
    };
    auto whole = [&](int group, int colour) {
        for (int k = 0; k < sizes[size_t(group)]; ++k)
            add(group, k, colour);
    };

    // Drawn before the areas; changing the order changes the result for the same run of draws.
    colours = boardColours(rnd(0, 4));
    int n = board == 4 ? rnd(1, 3) : rnd(1, 4);
    // Pass i draws from area i upwards, so the range shrinks, yet the same area can come up twice:
    // 2 in pass 0 and again in pass 1.
    for (int i = 0; i < n; ++i) {
        if (board == 1) {
            add(0, draw(0, i), 0);
            add(1, draw(1, i), 1);
            add(2, draw(2, i), 2);
        } else if (board == 3) {
            add(0, draw(0, i), 0);
            // One draw marks the same position in both groups.
            int k = draw(1, i);
            add(1, k, 1);
            add(2, k, 1);
            int m = draw(3, i);
            add(3, m, 2);
            add(4, m, 2);
        } else {
            add(0, draw(0, i), 0);
            add(1, draw(1, i), 1);
        }
    }
    switch (board) {
    case 1:
        whole(kPat1_2, 0);
        whole(kPat2_2, 1);
        break;
    case 2:
        for (int k = 4; k <= 8; ++k)
            add(2, k, 2);
        break;
    case 4:
        add(4, draw(4, 0, 3), 0);
        // One area from each run of six: q = 2 draws from 12 to 17.
        for (int q = 0; q < 4; ++q)
            add(2, draw(2, 6 * q, 6 * q + 6), 2);
        whole(3, 0);
        break;
    case 5:
        add(2, draw(2, 0, 7), 2);
        add(2, draw(2, 7, 13), 2);
        add(2, draw(2, 13, 19), 2);
        add(2, draw(2, 19, 25), 2);
        whole(kPat1_2, 0);
        whole(kPat2_2, 1);
        break;
    default:
        break;
    }
    return out;
}

} // namespace patrones
