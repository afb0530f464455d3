// The positions game: a cat and a table or box in six positions (models), a ball in the same six
// positions (answers).
#include "GameArt.h"

namespace {

using namespace art;

const Rgba kWood{176, 112, 58, 255};

// The top takes the upper 16% of h and the legs start at 14%, so they overlap and no gap shows.
// For y 130 and h 95 the top ends at 145.2 and the legs run from 143.3 to 225.
void table(Image& img, float x, float y, float w, float h) {
    img.fillRoundRect(x, y, w, h * 0.16f, 6, darker(kWood, 0.1f));
    img.fillRoundRect(x + w * 0.08f, y + h * 0.14f, w * 0.09f, h * 0.86f, 4, darker(kWood, 0.25f));
    img.fillRoundRect(x + w * 0.83f, y + h * 0.14f, w * 0.09f, h * 0.86f, 4, darker(kWood, 0.25f));
}

// The darker inside of the box. It has to be painted before the thing, and boxFront after it, for
// the thing to look held between the two.
void boxBack(Image& img, float x, float y, float w, float h) {
    img.fillRoundRect(x, y, w, h, 6, darker(kWood, 0.45f));
}

void boxFront(Image& img, float x, float y, float w, float h) {
    img.fillRoundRect(x, y, w, h, 6, kWood);
    img.fillRoundRect(x + 6, y + h * 0.45f, w - 12, 8, 3, darker(kWood, 0.25f));
}

// Draws the thing (an emoji) in the position named by the word, on a 300 x 240 picture.
Image scene(Painter& p, const std::string& word, const char* thing, const char* fallback) {
    Image img(300, 240);
    img.fillRoundRect(0, 0, 300, 240, 24, Rgba{255, 255, 255, 255});
    img.strokeRoundRect(0, 0, 300, 240, 24, 5, Rgba{4, 148, 225, 255});
    // Depth comes from paint order alone: whatever is drawn later covers what is already there.
    // Swapping two calls inside a branch changes the position the picture shows.
    if (word == "encima") {
        table(img, 60, 130, 180, 95);
        p.drawEmoji(img, thing, fallback, 150, 85, 95);
    } else if (word == "debajo") {
        table(img, 50, 60, 200, 165);
        p.drawEmoji(img, thing, fallback, 150, 170, 85);
    } else if (word == "delante") {
        boxFront(img, 70, 40, 160, 130);
        p.drawEmoji(img, thing, fallback, 150, 170, 100);
    } else if (word == "detras") {
        // Drawn before the box, whose front then hides the lower left of the thing and leaves the
        // rest showing above and to the right.
        p.drawEmoji(img, thing, fallback, 205, 70, 90);
        boxFront(img, 60, 80, 160, 140);
    } else if (word == "dentro") {
        // The back spans y 120 to 220 and the front 140 to 225, so 20 units of dark inside stay
        // visible above the front edge.
        boxBack(img, 80, 120, 140, 100);
        p.drawEmoji(img, thing, fallback, 150, 120, 90);
        boxFront(img, 80, 140, 140, 85);
    } else { // fuera
        // Any word not matched above also lands here, so a misspelt one gives this picture and no
        // error.
        boxBack(img, 40, 120, 130, 100);
        boxFront(img, 40, 140, 130, 85);
        p.drawEmoji(img, thing, fallback, 230, 175, 85);
    }
    return img;
}

void drawPosiciones(Painter& p, Pictures& out) {
    // Both pictures of a word go through the same scene call, so "debajo_modelo" and "debajo_img"
    // differ in the emoji and not in the layout.
    for (const char* w : {"debajo", "delante", "dentro", "detras", "encima", "fuera"}) {
        out.emplace_back(std::string(w) + "_modelo", scene(p, w, "\U0001F431", "gato"));
        out.emplace_back(std::string(w) + "_img", scene(p, w, "\u26BD", "pelota"));
    }
    Image mas(110, 110), menos(110, 110), ok(150, 110);
    mas.fillCircle(55, 55, 52, Rgba{4, 148, 225, 255});
    fillPolygon(mas, {{34, 28}, {84, 55}, {34, 82}}, Rgba{255, 255, 255, 255});
    menos.fillCircle(55, 55, 52, Rgba{4, 148, 225, 255});
    // The mas triangle mirrored: each x becomes 110 - x, so 34 turns into 76 and 84 into 26.
    fillPolygon(menos, {{76, 28}, {26, 55}, {76, 82}}, Rgba{255, 255, 255, 255});
    ok.fillRoundRect(0, 0, 150, 110, 30, Rgba{60, 180, 75, 255});
    strokeLine(ok, {42, 58}, {66, 80}, 14, Rgba{255, 255, 255, 255});
    strokeLine(ok, {66, 80}, {110, 32}, 14, Rgba{255, 255, 255, 255});
    out.emplace_back("mas", std::move(mas));
    out.emplace_back("menos", std::move(menos));
    out.emplace_back("corregir", std::move(ok));
}

// The initialiser does the registering as the program loads, so nothing has to call it by name.
// With &&, the narration is added only if addAtlas returned true.
const bool registered =
    addAtlas("posiciones", drawPosiciones) &&
    addNarration("posiciones",
                 "Mira dónde está el gato. Pasa las fotos con las flechas hasta encontrar la pelota en "
                 "el mismo sitio, y pulsa el botón verde.");

} // namespace
