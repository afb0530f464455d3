#pragma once
#include <array>
#include <string>
#include <vector>

// Rules of the monsters game: where the parts lie and how many are found.
namespace monstruos {

constexpr int kLives = 5;

// "true" at the places of column c (c, c + 3, c + 6), "false" elsewhere.
std::array<std::string, 9> solutionMap(int column);
// The part of the monster shown at a right place: top row "_3", middle "_2", bottom "_1".
std::string partSprite(const std::string& monster, int place);
// The picture shown at a wrong place: "1a" to "3c".
std::string wrongSprite(int place);
// Cells whose sprite name, cut at its first "_", is the monster.
int partsFound(const std::vector<std::string>& cellSprites, const std::string& monster);

} // namespace monstruos
