// The equal-pictures and odd-picture games: twelve sets of two partner pictures, and the mark.
#include "GameArt.h"

#include <cstdio>

namespace {

using namespace art;

// Two partner pictures, a and b, with one word that is handed to drawEmoji for both.
struct Pair {
    const char *a, *b, *word;
};
// The position gives the set number in the sprite names, so a set put in the middle would renumber
// those after it. The size must agree with the loop in drawParejas.
const Pair kSets[12] = {
    {"\U0001F34E", "\U0001F34F", "manzana"},  {"\U0001F436", "\U0001F431", "perro"},
    {"\u2600\uFE0F", "\U0001F319", "sol"},    {"\U0001F697", "\U0001F68C", "coche"},
    {"\U0001F337", "\U0001F33B", "flor"},     {"\u2B50", "\u2764\uFE0F", "estrella"},
    {"\U0001F41F", "\U0001F422", "pez"},      {"\U0001F353", "\U0001F352", "fresa"},
    {"\U0001F98B", "\U0001F41E", "mariposa"}, {"\U0001F680", "\u2708\uFE0F", "cohete"},
    {"\U0001F34C", "\U0001F34B", "platano"},  {"\U0001F42D", "\U0001F430", "raton"},
};

// Both partners go through here, so apart from the emoji their tiles are the same and nothing else
// tells them apart.
Image tile(Painter& p, const char* emoji, const char* word) {
    Image img(150, 150);
    img.fillRoundRect(2, 2, 146, 146, 22, Rgba{255, 255, 255, 255});
    img.strokeRoundRect(2, 2, 146, 146, 22, 4, Rgba{200, 220, 235, 255});
    p.drawEmoji(img, emoji, word, 75, 75, 112);
    return img;
}

void drawParejas(Painter& p, Pictures& out) {
    for (int k = 0; k < 12; ++k) {
        char set[8];
        // Counts from 1 with two digits, so the first set gives "01_01" and "01_02" and the last
        // "12_01" and "12_02".
        std::snprintf(set, sizeof set, "%02d", k + 1);
        out.emplace_back(std::string(set) + "_01", tile(p, kSets[k].a, kSets[k].word));
        out.emplace_back(std::string(set) + "_02", tile(p, kSets[k].b, kSets[k].word));
    }
    Image mark(64, 64);
    mark.fillCircle(32, 32, 30, Rgba{60, 180, 75, 255});
    // The two strokes share the point (28, 44), which joins them into a tick.
    strokeLine(mark, {18, 33}, {28, 44}, 8, Rgba{255, 255, 255, 255});
    strokeLine(mark, {28, 44}, {47, 21}, 8, Rgba{255, 255, 255, 255});
    out.emplace_back("check", std::move(mark));
}

// One atlas serves two games, each with a narration of its own.
const bool registered =
    addAtlas("parejas", drawParejas) &&
    addNarration("iguales", "Mira el dibujo de arriba. Toca todos los dibujos que son iguales.") &&
    addNarration("diferente", "Todos los dibujos son iguales menos uno. Toca el dibujo diferente.");

} // namespace
