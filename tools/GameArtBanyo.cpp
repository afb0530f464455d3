// The bubbles game: a bubble, its burst and the digits "0" to "9".
#include "GameArt.h"

#include <cmath>

namespace {

using namespace art;

// Paints twelve pictures into out: burbuja, explota and one for each digit, each moved in once it
// is finished.
void drawBanyo(Painter& p, Pictures& out) {
    Image bubble(120, 120);
    bubble.fillCircle(60, 60, 57, Rgba{70, 150, 230, 200});
    // Radius 52 over radius 57 leaves a rim 5 pixels wide, so the larger disc has to come first.
    bubble.fillCircle(60, 60, 52, Rgba{200, 235, 255, 170});
    bubble.fillEllipse(40, 36, 14, 9, Rgba{255, 255, 255, 230});
    bubble.fillCircle(30, 52, 4, Rgba{255, 255, 255, 220});
    out.emplace_back("burbuja", std::move(bubble));

    Image burst(120, 120);
    for (int i = 0; i < 10; ++i) {
        // A full turn in radians split in ten: i = 5 gives half a turn, a ray from (38, 60) to (6,
        // 60).
        float a = 6.2831853f * float(i) / 10.f;
        Pt from{60 + 22 * std::cos(a), 60 + 22 * std::sin(a)},
            to{60 + 54 * std::cos(a), 60 + 54 * std::sin(a)};
        strokeLine(burst, from, to, 7, Rgba{90, 170, 240, 230});
        // Centre at 54 plus radius 6 reaches 60, the very edge of the picture, so longer rays
        // would be cut.
        burst.fillCircle(to.x, to.y, 6, Rgba{200, 235, 255, 255});
    }
    out.emplace_back("explota", std::move(burst));

    for (int d = 0; d <= 9; ++d) {
        Image digit(90, 90);
        p.drawText(digit, std::to_string(d), 45, 45, 76, 86, demo::palette(d), 4, Rgba{255, 255, 255, 255});
        out.emplace_back(std::to_string(d), std::move(digit));
    }
}

const bool registered =
    addAtlas("banyo", drawBanyo) &&
    addNarration("banyo", "Mira el número de arriba. Explota todas las burbujas que tienen ese "
                          "número.");

} // namespace
