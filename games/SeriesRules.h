#pragma once
#include "games/Draw.h"

#include <string>
#include <utility>
#include <vector>

// Rules of the series game and of the series boards.
namespace series {

// The shape of each round: "circulo", "cuadrado", "triangulo".
std::vector<std::string> shapes();
// The first and second item of a series of `shape` for a draw r (1 to 3): r = 1 starts with
// variant 2, else with variant 1.
std::pair<std::string, std::string> items(const std::string& shape, int r);
// The picture each place accepts: first, second, first, ... in pairs; a pair that would run past
// the places is left out, so such a place accepts nothing ("").
std::vector<std::string> placeImages(const std::string& first, const std::string& second, int places);

// The model and the places of one board.
struct Board {
    // mod[c][l]: the picture model column c shows in cell l ("" leaves the cell as it is).
    std::vector<std::vector<std::string>> mod;
    std::vector<std::string> expect; // per place; "" accepts nothing
    std::vector<std::string> pieces; // patron1, patron2, patron3 of a one-line board
};

// Two lines of six places (boards 1, 2 and 4): line l uses word l (one word: both lines use it).
Board twoLineBoard(const std::string& prefix, const std::vector<std::string>& words, const Draw& rnd);
// One line of six places (boards 3 and 5), words "alto", "bajo", "medio".
Board oneLineBoard(int board, const std::string& prefix, const Draw& rnd);

} // namespace series
