#pragma once
#include "engine/Math.h"
#include "games/Draw.h"

#include <array>
#include <string>
#include <vector>

// Rules of the patterns game: the palette, the board colours, the groups and the hints.
namespace patrones {

struct PaletteColour {
    const char* handler; // "verde", "amarillo", "azul", "rojo"; also the button's plain sprite
    eng::Color color;
};
const std::array<PaletteColour, 4>& palette();
eng::Color paletteColor(const std::string& name);
// The palette name of a colour, or "blanco".
std::string colourName(eng::Color c);

// Groups of a board: pat1 to pat5 are 0 to 4, the model lists pat1_2 and pat2_2 are 5 and 6.
constexpr int kGroups = 7;
constexpr int kPat1_2 = 5, kPat2_2 = 6;

// The board's three colours for a draw c (0 to 3).
std::array<eng::Color, 3> boardColours(int c);

struct Judged {
    int group;  // 0 to 4
    int colour; // 0 to 2: color1 to color3
};
// The judged groups of board 1 to 5 with their colours, in the order the board tests them.
std::vector<Judged> judgedGroups(int board);

struct Hint {
    int group, area, colour;
};
// The hints of a board's set-up, given the sizes of its seven groups. Draws the colours first
// (returned in `colours`). A hint whose random range is empty or whose area lies past its group
// is left out.
std::vector<Hint> hints(int board, const std::array<int, kGroups>& sizes, const Draw& rnd,
                        std::array<eng::Color, 3>& colours);

} // namespace patrones
