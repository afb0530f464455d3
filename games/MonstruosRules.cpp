/*
 * Turns a column, a place number or a list of sprite names into the monsters game's answers; no
 * function keeps state.
 */
#include "games/MonstruosRules.h"

#include "games/GameText.h"

#include <algorithm>

namespace monstruos {

std::array<std::string, 9> solutionMap(int column) {
    std::array<std::string, 9> m;
    for (int p = 0; p < 9; ++p)
        m[size_t(p)] = p % 3 == column ? "true" : "false";
    return m;
}

std::string partSprite(const std::string& monster, int place) {
    static const char* suffix[] = {"_3", "_2", "_1"};
    return monster + suffix[std::clamp(place / 3, 0, 2)];
}

// The row gives the digit and the column the letter: place 5 is row 1, column 2, so "2c".
std::string wrongSprite(int place) {
    place = std::clamp(place, 0, 8);
    return std::string(1, char('1' + place / 3)) + char('a' + place % 3);
}

int partsFound(const std::vector<std::string>& cellSprites, const std::string& monster) {
    int n = 0;
    for (auto& s : cellSprites)
        if (gametext::head(s) == monster) ++n;
    return n;
}

} // namespace monstruos
