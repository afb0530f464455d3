/*
 * Deals the picture names of one round. A draw picks one picture of the set as target, then the
 * places are filled with copies of it and of its partner and shuffled. Both kinds of round share
 * this and differ in how many places hold the target.
 */
#include "games/IgualesRules.h"

#include "games/GameText.h"

#include <cstdio>

namespace iguales {

namespace {
std::vector<std::string> sets(int first) {
    std::vector<std::string> out;
    for (int k = first; k < first + 6; ++k) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", k);
        out.push_back(b);
    }
    return out;
}

std::vector<std::string> names(const std::string& target, int count, int places, const Draw& rnd) {
    std::vector<std::string> out;
    for (int p = 0; p < places; ++p)
        out.push_back(p < count ? target : partner(target));
    shuffleWith(out, rnd);
    return out;
}
} // namespace

std::vector<std::string> equalSets(int unit) {
    return sets(unit == 2 || unit == 3 ? 7 : 1);
}

std::vector<std::string> oddSets() {
    return sets(1);
}

std::string partner(const std::string& picture) {
    auto cut = picture.find('_');
    std::string set = gametext::head(picture);
    std::string part = cut == std::string::npos ? std::string() : picture.substr(cut + 1);
    // "07_01" gives "07_02"; a name with another ending, or none, gives "_01".
    return set + (part == "01" ? "_02" : "_01");
}

Round equalRound(const std::string& set, int places, const Draw& rnd) {
    Round r;
    int k = rnd(1, 4);
    r.aTocar = rnd(1, 5);
    r.target = set + (k == 1 ? "_01" : "_02");
    // With sortear as rnd, aTocar is 1 to 4, so 2 to 5 places hold the target. The round can be
    // won only if places is at least aTocar + 1.
    r.names = names(r.target, r.aTocar + 1, places, rnd);
    return r;
}

Round oddRound(const std::string& set, int places, const Draw& rnd) {
    Round r;
    int k = rnd(1, 3);
    r.aTocar = 1;
    r.target = set + (k == 1 ? "_01" : "_02");
    r.names = names(r.target, 1, places, rnd);
    return r;
}

} // namespace iguales
