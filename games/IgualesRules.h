#pragma once
#include "games/Draw.h"

#include <string>
#include <vector>

// Rules of the equal-pictures and odd-picture games. A set "07" has the two partner pictures
// "07_01" and "07_02".
namespace iguales {

// Sets of the equal pictures by level: "01" to "06" at level 1, "07" to "12" at levels 2 and 3.
std::vector<std::string> equalSets(int unit);
// Sets of the odd picture: "01" to "06" at every level.
std::vector<std::string> oddSets();
// The other picture of the same set.
std::string partner(const std::string& picture);

struct Round {
    std::string target;             // the model (equal pictures) or the odd picture
    int aTocar = 1;                 // right taps needed, minus one (equal); 1 (odd)
    std::vector<std::string> names; // one picture per place, shuffled
};

// One round of the equal pictures on `places` places.
Round equalRound(const std::string& set, int places, const Draw& rnd);
// One round of the odd picture on `places` places.
Round oddRound(const std::string& set, int places, const Draw& rnd);

} // namespace iguales
