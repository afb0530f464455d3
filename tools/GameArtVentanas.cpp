// The windows game: six children, their windows, the blind's frames; the birds game: a bird and the
// arrow, both facing left at 0 degrees.
#include "GameArt.h"

namespace {

using namespace art;

// The position decides the name: entry 0 becomes nene1 and ventana_nene1. Reordering the list
// changes which face each name shows.
const char* kNenes[6] = {"\U0001F466", "\U0001F467", "\U0001F9D2", "\U0001F476", "\U0001F469", "\U0001F474"};

// The frame is 12 wide on each side and leaves a pane of 146, the exact size of the pictures made
// by blind. Change one and the other has to follow.
Image window(Painter& p, const char* face) {
    Image img(170, 170);
    img.fillRoundRect(0, 0, 170, 170, 10, Rgba{120, 80, 50, 255});
    img.fillRoundRect(12, 12, 146, 146, 6, Rgba{190, 230, 255, 255});
    p.drawEmoji(img, face, "nene", 85, 92, 120);
    return img;
}

// A blind rolled down to `open` (0 closed, 1 fully up).
Image blind(float open) {
    Image img(146, 146);
    // The length still hanging: 146 when closed, 109.5 at a quarter open and 0 when fully up.
    float h = 146 * (1 - open);
    // Slats start every 14 units and are 13 high, which leaves a gap of 1. The last is cut at h:
    // for 109.5 there are eight, and the one at y 98 is only 11.5 high.
    for (int k = 0; k * 14 < int(h); ++k) {
        float y = float(k * 14);
        img.fillRoundRect(0, y, 146, std::min(13.f, h - y), 3,
                          k % 2 ? Rgba{240, 150, 60, 255} : Rgba{250, 175, 80, 255});
    }
    // Painted last so that it lies over the first slat. With open at 1 no slat is drawn and this
    // rail is all that remains.
    img.fillRoundRect(0, 0, 146, 10, 3, Rgba{150, 90, 40, 255});
    return img;
}

void drawVentanas(Painter& p, Pictures& out) {
    // The portrait and the window of a child take the same face from kNenes, so the two pictures
    // always match.
    for (int k = 0; k < 6; ++k) {
        std::string n = "nene" + std::to_string(k + 1);
        Image face(150, 150);
        face.fillCircle(75, 75, 72, Rgba{255, 240, 200, 255});
        p.drawEmoji(face, kNenes[k], "nene", 75, 75, 120);
        out.emplace_back(n, std::move(face));
        out.emplace_back("ventana_" + n, window(p, kNenes[k]));
    }
    // Five frames in steps of a quarter, from persiana0 closed to persiana4 fully up. The division
    // has to be in floating point, or frames 1 to 3 would all come out as 0.
    for (int f = 0; f <= 4; ++f)
        out.emplace_back("persiana" + std::to_string(f), blind(float(f) / 4.f));
    Image house(640, 480);
    house.fillRoundRect(0, 60, 640, 420, 20, Rgba{250, 225, 190, 255});
    // The roof reaches past the picture at the left, right and top, so its outline runs off the
    // edges and its corners are not seen.
    fillPolygon(house, {{-10, 80}, {320, -4}, {650, 80}}, Rgba{210, 70, 60, 255});
    out.emplace_back("casa", std::move(house));
    Image sign(300, 130);
    sign.fillRoundRect(0, 0, 300, 130, 24, Rgba{255, 255, 255, 255});
    sign.strokeRoundRect(0, 0, 300, 130, 24, 5, Rgba{4, 148, 225, 255});
    out.emplace_back("pizarra", std::move(sign));
}

Image bird(Rgba body) {
    Image img(140, 110);
    img.fillEllipse(78, 60, 46, 32, body);
    fillPolygon(img, {{112, 52}, {138, 30}, {134, 72}}, darker(body, 0.25f)); // tail on the right
    img.fillCircle(40, 42, 26, body);
    fillPolygon(img, {{18, 36}, {0, 46}, {18, 52}}, Rgba{250, 170, 20, 255}); // beak to the left
    // The pupil sits 2 units left of the white of the eye, so the bird looks the way its beak
    // points.
    img.fillCircle(34, 36, 6, Rgba{255, 255, 255, 255});
    img.fillCircle(32, 36, 3, Rgba{30, 30, 30, 255});
    img.fillEllipse(84, 58, 24, 14, darker(body, 0.2f));
    return img;
}

void drawPajaros(Painter& p, Pictures& out) {
    out.emplace_back("pajaro", bird(Rgba{40, 150, 230, 255}));
    Image arrow(220, 120);
    // The shaft is 50 thick, from y 35 to 85, centred on the tip at y 60; the head takes the full
    // 120.
    fillPolygon(arrow, {{0, 60}, {80, 0}, {80, 35}, {220, 35}, {220, 85}, {80, 85}, {80, 120}},
                Rgba{235, 64, 52, 255});
    out.emplace_back("flecha", std::move(arrow));
    (void)p;
}

// Both atlases are registered before either narration, and a false from any call ends the chain.
const bool registered =
    addAtlas("ventanas", drawVentanas) && addAtlas("pajaros", drawPajaros) &&
    addNarration("ventanas",
                 "Resuelve la cuenta y toca la persiana con el resultado para encontrar al niño.") &&
    addNarration("pajaros",
                 "Toca los pájaros para girarlos hasta que todos miren hacia donde apunta la flecha.");

} // namespace
