// The equivalences game: numerals, hands and dot cards for 0 to 3, and the plus and minus buttons.
#include "GameArt.h"

namespace {

using namespace art;

// Builds each part twice, first in the rim colour and then a little smaller in skin, which leaves
// an outline. The palm comes first, the fingers overlap it and the thumb lies over both.
Image hand(int fingers) {
    Image img(220, 220);
    Rgba skin{255, 205, 160, 255}, rim{200, 130, 90, 255};
    img.fillRoundRect(46, 96, 128, 110, 40, rim);
    img.fillRoundRect(51, 101, 118, 100, 36, skin);
    // Four fingers over the palm: raised ones tall, the others folded.
    const float xs[] = {60, 88, 116, 144};
    for (int i = 0; i < 4; ++i) {
        // With fingers = 2, the fingers at x 60 and 88 are raised and those at 116 and 144 stay
        // folded; 0 leaves a fist.
        bool up = i < fingers;
        float top = up ? 14.f : 80.f;
        // The height is worked out from top so that raised and folded fingers both end at y = 117,
        // inside the palm: a raised one runs from 13, a folded one from 79.
        img.fillRoundRect(xs[i] - 1, top - 1, 28, 118 - top, 13, rim);
        img.fillRoundRect(xs[i] + 2, top + 2, 22, 114 - top, 11, skin);
    }
    // The thumb folded across.
    img.fillEllipse(60, 150, 30, 17, rim);
    img.fillEllipse(60, 150, 26, 13, skin);
    return img;
}

// Needs n from 0 to 3, because n picks the row of the table as well as the number of dots.
Image dots(int n) {
    Image img(220, 220);
    img.fillRoundRect(4, 4, 212, 212, 26, Rgba{120, 170, 220, 255});
    img.fillRoundRect(10, 10, 200, 200, 22, Rgba{255, 255, 255, 255});
    // Row n holds n centres. The places left over are zero-filled and are not read, since the loop
    // stops at n: for 2 it draws at (70, 110) and (150, 110).
    const Pt at[4][3] = {{}, {{110, 110}}, {{70, 110}, {150, 110}}, {{60, 60}, {110, 110}, {160, 160}}};
    for (int i = 0; i < n; ++i) {
        img.fillCircle(at[n][i].x, at[n][i].y, 28, Rgba{200, 40, 40, 255});
        img.fillCircle(at[n][i].x, at[n][i].y, 24, Rgba{235, 64, 52, 255});
    }
    return img;
}

Image button(bool plus) {
    Image img(100, 100);
    Rgba c = plus ? Rgba{60, 180, 75, 255} : Rgba{235, 120, 40, 255};
    img.fillCircle(50, 50, 47, darker(c, 0.3f));
    img.fillCircle(50, 50, 42, c);
    img.fillRoundRect(24, 44, 52, 12, 5, Rgba{255, 255, 255, 255});
    // The same bar with its sides swapped, crossing the first at (50, 50).
    if (plus) img.fillRoundRect(44, 24, 12, 52, 5, Rgba{255, 255, 255, 255});
    return img;
}

void drawEquivalencias(Painter& p, Pictures& out) {
    // Stopping at 3 matches the last row that dots() has; a higher number needs a new row there
    // first. For n = 2 the names are "2", "2_mano" and "2_puntos".
    for (int n = 0; n <= 3; ++n) {
        out.emplace_back(std::to_string(n),
                         card(p, std::to_string(n), Rgba{255, 255, 255, 255}, demo::palette(n + 4), 220));
        out.emplace_back(std::to_string(n) + "_mano", hand(n));
        out.emplace_back(std::to_string(n) + "_puntos", dots(n));
    }
    out.emplace_back("mas", button(true));
    out.emplace_back("menos", button(false));
}

const bool registered =
    addAtlas("equivalencias", drawEquivalencias) &&
    addNarration("equivalencias",
                 "Mira el modelo. Usa los botones de más y de menos para que el número, la mano "
                 "y los puntos digan lo mismo.");

} // namespace
