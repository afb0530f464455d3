/*
 * Supplies the word list, derives the picture names from it in the same order, and wraps a stepped
 * page into 0 to 5.
 */
#include "games/PosicionesRules.h"

namespace posiciones {

const std::vector<std::string>& words() {
    static const std::vector<std::string> w = {"debajo", "delante", "dentro", "detras", "encima", "fuera"};
    return w;
}

std::vector<std::string> answers() {
    std::vector<std::string> out;
    for (auto& w : words())
        out.push_back(w + "_img");
    return out;
}

int paged(int page, int step) {
    page += step;
    if (page > 5) page = 0;
    if (page < 0) page = 5;
    return page;
}

} // namespace posiciones
