// The pin machine. Its pictures are numbered so that the plain pin is sprite 4 and the pin too many
// sprite 16 of the collection.
#include "GameArt.h"

#include <cstdio>

namespace {

using namespace art;

Image pin(bool tooMany) {
    // White, so that the screen tints it off, lit, counted or missing.
    Image img(56, 56);
    img.fillCircle(28, 28, 26, Rgba{90, 90, 90, 255});
    img.fillCircle(28, 28, 22, Rgba{255, 255, 255, 255});
    img.fillCircle(21, 20, 6, Rgba{255, 255, 255, 255});
    // The red cross is painted last, over the same pin, so both kinds share size and outline and
    // can take each other's place.
    if (tooMany) {
        strokeLine(img, {14, 14}, {42, 42}, 7, Rgba{200, 30, 30, 255});
        strokeLine(img, {42, 14}, {14, 42}, 7, Rgba{200, 30, 30, 255});
    }
    return img;
}

// The frame says which lamp is lit, counted from 1 at the left: frame 2 lights the one at x = 380,
// and frame 0 leaves all three dark.
Image machine(int frame) {
    Image img(760, 500);
    img.fillRoundRect(0, 30, 760, 470, 36, Rgba{110, 130, 160, 255});
    img.fillRoundRect(14, 44, 732, 442, 28, Rgba{150, 175, 205, 255});
    for (int l = 0; l < 3; ++l) {
        float cx = 120 + 260 * float(l);
        // The lamps reach down to y = 34 and the body starts at 30, so they are painted after it
        // to stay whole.
        img.fillCircle(cx, 18, 16, frame == l + 1 ? Rgba{255, 220, 40, 255} : Rgba{90, 90, 90, 255});
    }
    return img;
}

void drawMaquina(Painter& p, Pictures& out) {
    auto add = [&](int n, const std::string& name, Image img) {
        char id[8];
        // The two-digit padding makes name order follow the numbers: p04_ comes before p16_,
        // whereas an unpadded p16_ would come before p4_. The prefix takes four characters and the
        // closing null, which fits in id.
        std::snprintf(id, sizeof id, "p%02d_", n);
        out.emplace_back(id + name, std::move(img));
    };
    for (int f = 0; f < 4; ++f)
        add(f, "maquina" + std::to_string(f), machine(f));
    add(4, "pincho", pin(false));
    // Eleven fillers hold places 5 to 15, so that pincho_sobra lands on 16. Their shared name is
    // no clash, since the prefix differs.
    for (int n = 5; n < 16; ++n)
        add(n, "hueco", Image(4, 4));
    add(16, "pincho_sobra", pin(true));
    Image check(220, 110);
    check.fillRoundRect(0, 0, 220, 110, 30, Rgba{60, 180, 75, 255});
    p.drawText(check, "¡Listo!", 110, 55, 48, 190, Rgba{255, 255, 255, 255});
    add(17, "comprobar", std::move(check));
    Image number(110, 110);
    number.fillRoundRect(0, 0, 110, 110, 20, Rgba{255, 255, 255, 255});
    number.strokeRoundRect(0, 0, 110, 110, 20, 5, Rgba{4, 148, 225, 255});
    add(18, "numero", std::move(number));
}

const bool registered =
    addAtlas("maquina", drawMaquina) &&
    addNarration("maquina", "Enciende en cada fila tantas bolitas como dice su número, y pulsa listo.");

} // namespace
