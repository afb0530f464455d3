// The series games: two colours of three shapes; the boards' arrows, heights and a ball in a box;
// and the patterns game's white areas and palette buttons.
#include "GameArt.h"

#include <cmath>

namespace {

using namespace art;

// The circle goes through regular() as a list of points, so shapeWithRim can serve the three
// kinds. A kind that matches none of them returns the canvas with nothing drawn on it.
Image shape(const std::string& kind, Rgba c) {
    Image img(130, 130);
    if (kind == "circulo") shapeWithRim(img, regular(65, 65, 56, 48), c);
    if (kind == "cuadrado") shapeWithRim(img, {{12, 12}, {118, 12}, {118, 118}, {12, 118}}, c);
    if (kind == "triangulo") shapeWithRim(img, {{65, 8}, {124, 118}, {6, 118}}, c);
    return img;
}

// The fill has alpha 190, so what lies behind shows through a little. Callers ask for slightly
// more than their pictures: 140 for the 130 shapes and 116 for the 110 ones, which leaves 5 or 3
// on each side when centred.
Image placeFrame(int size) {
    Image img(size, size);
    img.fillRoundRect(0, 0, float(size), float(size), 16, Rgba{255, 255, 255, 190});
    img.strokeRoundRect(0, 0, float(size), float(size), 16, 4, Rgba{150, 170, 190, 255});
    return img;
}

void drawSeries(Painter& p, Pictures& out) {
    for (const char* k : {"circulo", "cuadrado", "triangulo"}) {
        // The digit at the end of the name stands for the colour: 1 is red and 2 is blue, for each
        // of the three shapes.
        out.emplace_back(std::string(k) + "1", shape(k, Rgba{235, 64, 52, 255}));
        out.emplace_back(std::string(k) + "2", shape(k, Rgba{40, 120, 230, 255}));
    }
    out.emplace_back("pixel_alfa", Image(4, 4));
    out.emplace_back("hueco", placeFrame(140));
    (void)p;
}

// The points describe an arrow pointing up, turned about the centre (55, 55). As y grows
// downwards, a positive angle turns clockwise: at 90 degrees the tip (55, 6) moves to (104, 55)
// and points right.
Image arrow(float angle, Rgba c) {
    Image img(110, 110);
    std::vector<Pt> pts = {{55, 6}, {100, 52}, {72, 52}, {72, 104}, {38, 104}, {38, 52}, {10, 52}};
    float a = angle * 3.14159265f / 180.f;
    for (auto& q : pts) {
        // Offsets from the centre, copied before q is overwritten because both new coordinates
        // need both old ones.
        float x = q.x - 55, y = q.y - 55;
        q = {55 + x * std::cos(a) - y * std::sin(a), 55 + x * std::sin(a) + y * std::cos(a)};
    }
    fillPolygon(img, pts, c);
    return img;
}

// The foot stays at y 104 whatever h is, so the bars compare by their tops: 96 starts at y 8, 62
// at 42 and 28 at 76. The grey ground line is painted last and covers the bottom 2 units.
Image height(float h, Rgba c) {
    Image img(110, 110);
    img.fillRoundRect(30, 104 - h, 50, h, 8, c);
    img.fillRoundRect(10, 102, 90, 6, 3, Rgba{120, 120, 120, 255});
    return img;
}

void drawSeries2(Painter& p, Pictures& out) {
    out.emplace_back("01_arriba", arrow(0, Rgba{60, 180, 75, 255}));
    out.emplace_back("01_abajo", arrow(180, Rgba{235, 64, 52, 255}));
    out.emplace_back("02_derecha", arrow(90, Rgba{255, 140, 30, 255}));
    out.emplace_back("02_izquierda", arrow(270, Rgba{150, 80, 200, 255}));
    out.emplace_back("03_alto", height(96, Rgba{40, 120, 230, 255}));
    out.emplace_back("03_medio", height(62, Rgba{40, 120, 230, 255}));
    out.emplace_back("03_bajo", height(28, Rgba{40, 120, 230, 255}));
    Image box(110, 110);
    // Back, ball, front, in that order. The back starts at y 40 and the front at 56, so a strip of
    // 16 shows behind the ball while its lower part is hidden.
    box.fillRoundRect(14, 40, 82, 64, 6, Rgba{120, 75, 40, 255});
    p.drawEmoji(box, "\u26BD", "pelota", 55, 44, 54);
    box.fillRoundRect(14, 56, 82, 48, 6, Rgba{176, 112, 58, 255});
    out.emplace_back("04_dentro", std::move(box));
    const char* tree = "\U0001F332";
    // The first pair is spelled out because it fixes the element type of the list; the bare braces
    // after it are converted to that type.
    for (auto [w, s] : {std::pair{"05_alto", 100.f}, {"05_medio", 70.f}, {"05_bajo", 42.f}}) {
        Image img(110, 110);
        // Moving the centre up by half the size keeps the foot of each tree at y 106: size 100 is
        // centred at 56 and size 42 at 85.
        p.drawEmoji(img, tree, "arbol", 55, 106 - s / 2, s);
        out.emplace_back(w, std::move(img));
    }
    out.emplace_back("pixel_alfa", Image(4, 4));
    out.emplace_back("hueco", placeFrame(116));
}

void drawPatrones(Painter& p, Pictures& out) {
    const Rgba white{255, 255, 255, 255};
    const Rgba rim{90, 90, 90, 255};
    Image sq(80, 80);
    // A rim is made by filling the whole figure in grey and then a smaller white one on top, here
    // 4 units in from each side.
    sq.fillRoundRect(0, 0, 80, 80, 8, rim);
    sq.fillRoundRect(4, 4, 72, 72, 6, white);
    out.emplace_back("cuadro", std::move(sq));
    Image up(80, 80), down(80, 80);
    fillPolygon(up, {{40, 0}, {80, 80}, {0, 80}}, rim);
    // The tip comes in by 9 and the base by 4 to keep the rim even: 9 down from the tip is 9 /
    // 2.236, about 4, measured across the slanted side.
    fillPolygon(up, {{40, 9}, {73, 76}, {7, 76}}, white);
    fillPolygon(down, {{0, 0}, {80, 0}, {40, 80}}, rim);
    // The same triangle upside down, each y replaced by 80 - y: 9 becomes 71 and 76 becomes 4.
    fillPolygon(down, {{7, 4}, {73, 4}, {40, 71}}, white);
    out.emplace_back("tri_arriba", std::move(up));
    out.emplace_back("tri_abajo", std::move(down));
    Image disc(80, 80);
    disc.fillCircle(40, 40, 39, rim);
    disc.fillCircle(40, 40, 35, white);
    out.emplace_back("circulo", std::move(disc));
    Image rombo(80, 80);
    fillPolygon(rombo, {{40, 0}, {80, 40}, {40, 80}, {0, 40}}, rim);
    // An inset of 6 along the axes gives a rim of about 4.2 across the sloping sides, close to the
    // 4 of the other pieces.
    fillPolygon(rombo, {{40, 6}, {74, 40}, {40, 74}, {6, 40}}, white);
    out.emplace_back("rombo", std::move(rombo));
    for (const char* c : {"verde", "amarillo", "azul", "rojo"}) {
        // The std::string makes this a comparison of text; comparing the char pointers would not
        // be one. The last branch takes "rojo" and would take any other name added to the list.
        Rgba col = std::string(c) == "verde"      ? Rgba{16, 147, 117, 255}
                   : std::string(c) == "amarillo" ? Rgba{241, 190, 69, 255}
                   : std::string(c) == "azul"     ? Rgba{32, 149, 209, 255}
                                                  : Rgba{232, 80, 14, 255};
        // Both versions carry the same disc of radius 40, so swapping one for the other leaves the
        // colour in place. The chosen one adds a white gap out to 44 and a dark ring out to 49.
        Image plain(100, 100), chosen(100, 100);
        plain.fillCircle(50, 50, 40, col);
        chosen.fillCircle(50, 50, 49, Rgba{40, 40, 40, 255});
        chosen.fillCircle(50, 50, 44, white);
        chosen.fillCircle(50, 50, 40, col);
        out.emplace_back(c, std::move(plain));
        out.emplace_back(std::string(c) + "_act", std::move(chosen));
    }
    Image board(900, 520);
    board.fillRoundRect(0, 0, 900, 520, 30, Rgba{255, 255, 255, 220});
    out.emplace_back("tablero", std::move(board));
    (void)p;
}

// The chain runs from left to right and stops at the first call that returns false, which would
// leave the later atlases and narrations unregistered.
const bool registered =
    addAtlas("series", drawSeries) && addAtlas("series2", drawSeries2) &&
    addAtlas("patrones", drawPatrones) &&
    addNarration("series", "Mira cómo empieza la serie y continúala: arrastra cada figura a su sitio.") &&
    addNarration("series2", "Copia la serie del modelo dos veces: arrastra cada dibujo a su sitio.") &&
    addNarration("patrones", "Elige un color y toca las piezas para completar el dibujo.");

} // namespace
