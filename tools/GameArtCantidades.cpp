// The quantities game: nine pictures, each with a lit version "_act", and the numbers "1" to "9".
#include "GameArt.h"

namespace {

using namespace art;

// The name becomes the sprite name and is also handed to drawEmoji beside the emoji.
struct Thing {
    const char* name;
    const char* emoji;
};

// The emoji goes on last, at the same place and size in both versions, so swapping one for the
// other changes just the disc behind it. Lit, radius 70 over 78 leaves a golden ring of 8 pixels.
Image picture(Painter& p, const Thing& t, bool lit) {
    Image img(160, 160);
    if (lit) {
        img.fillCircle(80, 80, 78, Rgba{255, 200, 40, 255});
        img.fillCircle(80, 80, 70, Rgba{255, 240, 170, 255});
    } else {
        img.fillCircle(80, 80, 76, Rgba{255, 255, 255, 200});
    }
    p.drawEmoji(img, t.emoji, t.name, 80, 80, 118);
    return img;
}

void drawCantidades(Painter& p, Pictures& out) {
    const Thing things[] = {{"disco", "💿"},   {"estrella", "⭐"},  {"llave", "🔑"},
                            {"manzana", "🍎"}, {"nube", "☁️"}, {"paraguas", "☂️"},
                            {"polo", "🍦"},    {"reloj", "⏰"},     {"sol", "☀️"}};
    // Each thing gives two sprites, such as "sol" and "sol_act", so a name added here brings its
    // lit version along.
    for (auto& t : things) {
        out.emplace_back(t.name, picture(p, t, false));
        out.emplace_back(std::string(t.name) + "_act", picture(p, t, true));
    }
    // Counting starts at 1, so this atlas has no picture for zero.
    for (int n = 1; n <= 9; ++n)
        out.emplace_back(std::to_string(n),
                         card(p, std::to_string(n), Rgba{255, 255, 255, 255}, demo::palette(n), 200));
}

const bool registered =
    addAtlas("cantidades", drawCantidades) &&
    addNarration("cantidades", "Cuenta los dibujos. Toca cada uno, uno por uno, hasta tocarlos todos.");

} // namespace
