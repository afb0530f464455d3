// The ordering games: pictures of three sizes by set and kind, the size models, the number cards.
#include "GameArt.h"

namespace {

using namespace art;

// Shared by the six size models, which show a size and not a particular thing.
const Rgba kGrey{150, 160, 175, 255};

// A long thing of `len` pixels on a 230 x 90 picture: set 01 a pencil, 02 a scarf, 03 a caterpillar.
Image longThing(int set, float len) {
    Image img(230, 90);
    // Centres the thing: a length of 210 starts at x = 10 and one of 80 at x = 75.
    float x0 = (230 - len) / 2, y = 45;
    if (set == 1) {
        // Starts 22 pixels in while the wooden tip reaches 24, and that overlap hides the seam.
        // The tip is painted later for this reason.
        img.fillRoundRect(x0 + 22, y - 16, len - 22, 32, 6, Rgba{250, 200, 30, 255});
        // Covers the last 18 pixels of the body, so the total length stays len.
        img.fillRoundRect(x0 + len - 18, y - 16, 18, 32, 6, Rgba{240, 120, 150, 255});
        fillPolygon(img, {{x0, y}, {x0 + 24, y - 16}, {x0 + 24, y + 16}}, Rgba{230, 190, 140, 255});
        // The lead is the first 8 of the tip's 24 pixels. A third of the half height of 16 is
        // about 5, which keeps it within the slope of the wood.
        fillPolygon(img, {{x0, y}, {x0 + 8, y - 5}, {x0 + 8, y + 5}}, Rgba{60, 60, 60, 255});
    } else if (set == 2) {
        // Stripes of 20 pixels, red first, with the last one cut to what remains: a length of 145
        // gives seven whole stripes and one of 5.
        for (float x = x0; x < x0 + len; x += 20)
            img.fillRoundRect(x, y - 14, std::min(20.f, x0 + len - x), 28, 4,
                              int((x - x0) / 20) % 2 ? Rgba{40, 120, 230, 255} : Rgba{235, 64, 52, 255});
    } else {
        // Circles 30 across set 20 apart overlap into one body. A length of 80 gives three of
        // them, at x 89, 109 and 129, and the head then covers part of the last.
        for (float x = x0 + 14; x < x0 + len - 10; x += 20)
            img.fillCircle(x, y + 4, 15, Rgba{60, 180, 75, 255});
        img.fillCircle(x0 + len - 16, y - 4, 17, Rgba{40, 150, 60, 255});
        img.fillCircle(x0 + len - 11, y - 9, 4, Rgba{255, 255, 255, 255});
    }
    return img;
}

// A tall thing of height h on a 130 x 200 picture: set 01 a tower of blocks, 02 a tree.
Image tallThing(int set, float h) {
    Image img(130, 200);
    // The ground line. Heights are measured upwards from here, so things of different sizes stand
    // on the same level.
    float base = 195;
    if (set == 1) {
        // Rounds down to whole blocks: 200 gives 5, 140 gives 3 and 80 gives 2. Each block is 38
        // high in a step of 40, which leaves a gap of 2.
        int blocks = int(h / 40);
        for (int b = 0; b < blocks; ++b)
            img.fillRoundRect(25, base - 40 * float(b + 1), 80, 38, 6, demo::palette(b + 2));
    } else {
        // The trunk goes up to 0.45 h and the crown spans 0.22 h to 0.98 h, so they overlap at any
        // height. For h = 140 the trunk is 63 high and the crown ends about 137 above the ground.
        img.fillRoundRect(55, base - h * 0.45f, 20, h * 0.45f, 4, Rgba{140, 90, 50, 255});
        img.fillEllipse(65, base - h * 0.6f, 42, h * 0.38f, Rgba{60, 170, 70, 255});
    }
    return img;
}

void drawOrdenar(Painter& p, Pictures& out) {
    const char* emoji[3] = {"\U0001F34E", "\U0001F43B", "\U0001F388"};
    const char* sizes[3] = {"gran", "med", "peq"};
    for (int set = 1; set <= 3; ++set) {
        // Sets count from 1 in the names, as in "01_largo_gran", while the emoji list counts from
        // 0.
        std::string s = "0" + std::to_string(set) + "_";
        for (int k = 0; k < 3; ++k) {
            // Large, medium and small come out as 210, 145 and 80 pixels long.
            out.emplace_back(s + "largo_" + sizes[k], longThing(set, 210.f - 65.f * float(k)));
            Image big(200, 200);
            p.drawEmoji(big, emoji[set - 1], "cosa", 100, 100, 190.f - 55.f * float(k));
            out.emplace_back(s + "tamano_" + sizes[k], std::move(big));
            // The third set has no tall pictures, because tallThing draws a tower for set 1 and a
            // tree for any other.
            if (set <= 2) out.emplace_back(s + "alto_" + sizes[k], tallThing(set, 200.f - 60.f * float(k)));
        }
    }
    auto model = [&](const std::string& name, float w, float h) {
        Image img(200, 200);
        // Half the shorter side as corner radius turns 170 x 170 into a disc and 190 x 40 into a
        // bar with round ends.
        img.fillRoundRect(100 - w / 2, 100 - h / 2, w, h, std::min(w, h) / 2, kGrey);
        out.emplace_back(name, std::move(img));
    };
    model("modelo_gran", 170, 170);
    model("modelo_peq", 70, 70);
    model("modelo_largo", 190, 40);
    model("modelo_corto", 70, 40);
    model("modelo_alto", 40, 190);
    model("modelo_bajo", 40, 70);
    Image slot(210, 210);
    slot.fillRoundRect(0, 0, 210, 210, 20, Rgba{255, 255, 255, 200});
    slot.strokeRoundRect(0, 0, 210, 210, 20, 5, Rgba{4, 148, 225, 255});
    out.emplace_back("hueco", std::move(slot));
    out.emplace_back("pixel_alfa", Image(4, 4));
    Image strip(820, 170);
    strip.fillRoundRect(0, 0, 820, 170, 24, Rgba{255, 255, 255, 230});
    strip.strokeRoundRect(0, 0, 820, 170, 24, 4, Rgba{4, 148, 225, 255});
    out.emplace_back("tira", std::move(strip));
    // Same size as the tall pictures and same colour as the "fondo" picture of the marco atlas; a
    // change to either has to be repeated here.
    Image cover(130, 200, Rgba{255, 248, 225, 255});
    out.emplace_back("tapa", std::move(cover));
    Image right(80, 80), left(80, 80);
    right.fillCircle(40, 40, 38, Rgba{4, 148, 225, 255});
    fillPolygon(right, {{28, 18}, {60, 40}, {28, 62}}, Rgba{255, 255, 255, 255});
    left.fillCircle(40, 40, 38, Rgba{4, 148, 225, 255});
    // The right arrow mirrored about x = 40, so 28 becomes 52 and 60 becomes 20.
    fillPolygon(left, {{52, 18}, {20, 40}, {52, 62}}, Rgba{255, 255, 255, 255});
    out.emplace_back("flecha_mas", std::move(right));
    out.emplace_back("flecha_menos", std::move(left));
}

void drawNumeros(Painter& p, Pictures& out) {
    for (int n = 0; n <= 9; ++n)
        out.emplace_back(std::to_string(n),
                         card(p, std::to_string(n), Rgba{255, 245, 200, 255}, demo::palette(n)));
    Image window(180, 180);
    window.fillRoundRect(0, 0, 180, 180, 16, Rgba{120, 80, 50, 255});
    // The pane is 160 x 160, the default size of card(), so a number card fits it exactly inside
    // the frame of 10 pixels.
    window.fillRoundRect(10, 10, 160, 160, 10, Rgba{190, 230, 255, 255});
    out.emplace_back("ventana", std::move(window));
}

const bool registered =
    addAtlas("ordenar", drawOrdenar) && addAtlas("numeros", drawNumeros) &&
    addNarration("ordenar",
                 "Mira el orden de los tamaños. Arrastra a la casilla vacía el dibujo que falta.") &&
    addNarration("ordenar2",
                 "Completa la fila: arrastra a las dos casillas vacías los dibujos que faltan.") &&
    addNarration("ordenar3", "Arrastra cada número a su ventana, del más pequeño al más grande.");

} // namespace
