// The sums game: number cards "1" to "6".
#include "GameArt.h"

namespace {

using namespace art;

// Each card pairs a palette colour with a lighter tone of it. The offset of 3 makes cards 1 to 6
// use entries 4 to 9.
void drawSumas(Painter& p, Pictures& out) {
    for (int n = 1; n <= 6; ++n)
        out.emplace_back(
            std::to_string(n),
            card(p, std::to_string(n), demo::lighter(demo::palette(n + 3), 0.8f), demo::palette(n + 3)));
    Image sun(220, 220);
    sun.fillCircle(110, 110, 106, Rgba{250, 175, 20, 255});
    // Ten units smaller than the disc beneath, which stays visible as a ring.
    sun.fillCircle(110, 110, 96, Rgba{255, 214, 10, 255});
    out.emplace_back("objetivo", std::move(sun));
}

const bool registered =
    addAtlas("sumas", drawSumas) &&
    addNarration("sumas", "Mira el número del sol. Toca dos tarjetas que juntas sumen ese número.");

} // namespace
