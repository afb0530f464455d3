/*
 * Works out picture names and board layouts for the series games without touching a game object.
 * Chance enters only through the Draw argument, so the same draws give the same result.
 */
#include "games/SeriesRules.h"

#include <algorithm>

namespace series {

std::vector<std::string> shapes() {
    return {"circulo", "cuadrado", "triangulo"};
}

std::pair<std::string, std::string> items(const std::string& shape, int r) {
    if (r == 1) return {shape + "2", shape + "1"};
    return {shape + "1", shape + "2"};
}

std::vector<std::string> placeImages(const std::string& first, const std::string& second, int places) {
    std::vector<std::string> out(size_t(std::max(places, 0)));
    // With 5 places, 0 to 3 are filled and 4 stays "".
    for (int i = 0; i + 1 < places; i += 2) {
        out[size_t(i)] = first;
        out[size_t(i + 1)] = second;
    }
    return out;
}

Board twoLineBoard(const std::string& prefix, const std::vector<std::string>& words, const Draw& rnd) {
    auto word = [&](int l) { return prefix + (words.empty() ? "" : words[size_t(l) % words.size()]); };
    Board b;
    b.mod.assign(3, std::vector<std::string>(2));
    b.expect.assign(12, "");
    auto column = [&](int c, int line) {
        b.mod[size_t(c)][size_t(line)] = word(line);
        b.expect[size_t(c + 6 * line)] = word(line);
        b.expect[size_t(c + 3 + 6 * line)] = word(line);
    };
    // The upper bound is exclusive, so a is 0 or 1. The first two columns take opposite lines,
    // which puts a picture on both lines whatever the third draw gives.
    int a = rnd(0, 2);
    column(0, a);
    column(1, 1 - a);
    column(2, rnd(0, 2));
    return b;
}

Board oneLineBoard(int board, const std::string& prefix, const Draw& rnd) {
    std::vector<std::string> w = {"alto", "bajo", "medio"};
    shuffleWith(w, rnd);
    Board b;
    b.mod.assign(1, std::vector<std::string>(3));
    for (int k = 0; k < 3; ++k)
        b.mod[0][size_t(k)] = prefix + w[size_t(k)];
    // The model runs twice: places 0 and 3 expect the same picture.
    for (int p = 0; p < 6; ++p)
        b.expect.push_back(prefix + w[size_t(p % 3)]);
    // The model and places already hold their names, so this second shuffle changes only the order
    // of the pieces.
    shuffleWith(w, rnd);
    if (board == 3)
        b.pieces = {prefix + w[0], prefix + w[2], prefix + w[1]};
    else
        b.pieces = {prefix + w[2], prefix + w[0], prefix + w[1]};
    return b;
}

} // namespace series
