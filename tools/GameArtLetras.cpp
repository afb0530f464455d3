// The letter games: tiles, the bingo's drum, ball and mode buttons, the search grid and squares.
#include "GameArt.h"

#include <cmath>

namespace {

using namespace art;

// Stacks shadow, edge and paper. For size 150 the shadow covers y 5 to 149, the edge 2 to 146 and
// the paper 7 to 141, so 3 pixels of shadow show below and the edge is 5 wide all round. The
// corner radii grow with the size, but these margins stay fixed.
Image tile(int size, Rgba paper, Rgba edge) {
    Image img(size, size);
    float s = float(size);
    img.fillRoundRect(2, 5, s - 4, s - 6, s * 0.16f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(2, 2, s - 4, s - 6, s * 0.16f, edge);
    img.fillRoundRect(7, 7, s - 14, s - 16, s * 0.12f, paper);
    return img;
}

Image modeButton(Painter& p, const char* text, bool on) {
    Image img(150, 80);
    // The rim and the last colour given to drawText are both derived from c, so a change here
    // carries through the whole button.
    Rgba c = on ? Rgba{255, 140, 30, 255} : Rgba{190, 190, 190, 255};
    img.fillRoundRect(0, 0, 150, 80, 24, darker(c, 0.25f));
    img.fillRoundRect(5, 5, 140, 70, 20, c);
    p.drawText(img, text, 75, 40, 40, 130, Rgba{255, 255, 255, 255}, 2, darker(c, 0.4f));
    return img;
}

Image grid(int cells) {
    // Each cell takes 113 pixels and the margins 40 in all: grid(4) is 492 wide and grid(6) is
    // 718. Just the board is painted, without lines between cells.
    int size = 40 + cells * 113;
    Image img(size, size);
    img.fillRoundRect(0, 0, float(size), float(size), 30, Rgba{120, 170, 220, 255});
    img.fillRoundRect(8, 8, float(size - 16), float(size - 16), 24, Rgba{230, 242, 252, 255});
    return img;
}

void drawLetras(Painter& p, Pictures& out) {
    out.emplace_back("ficha", tile(150, Rgba{255, 255, 255, 255}, Rgba{250, 175, 20, 255}));
    out.emplace_back("casilla", tile(105, Rgba{255, 255, 255, 255}, Rgba{120, 170, 220, 255}));
    out.emplace_back("panel", tile(200, Rgba{255, 255, 255, 255}, Rgba{4, 148, 225, 255}));

    Image drum(300, 300);
    drum.fillCircle(150, 150, 146, Rgba{200, 120, 30, 255});
    drum.fillCircle(150, 150, 134, Rgba{255, 220, 150, 180});
    // Eight spokes, 45 degrees apart, as long as the inner disc's radius of 134, so that they meet
    // the rim.
    for (int i = 0; i < 8; ++i) {
        float a = 6.2831853f * float(i) / 8.f;
        strokeLine(drum, {150, 150}, {150 + 134 * std::cos(a), 150 + 134 * std::sin(a)}, 6,
                   Rgba{200, 120, 30, 255});
    }
    // These go over the spokes. The fifth sits at the centre, where the hub of radius 18 painted
    // next leaves a ring of 4 pixels of it showing.
    const Pt balls[] = {{100, 90}, {190, 110}, {120, 200}, {200, 200}, {150, 150}};
    for (int i = 0; i < 5; ++i)
        drum.fillCircle(balls[i].x, balls[i].y, 22, demo::palette(i));
    drum.fillCircle(150, 150, 18, Rgba{200, 120, 30, 255});
    out.emplace_back("bombo", std::move(drum));

    Image ball(140, 140);
    ball.fillCircle(70, 70, 68, Rgba{200, 40, 40, 255});
    ball.fillCircle(70, 70, 62, Rgba{235, 64, 52, 255});
    ball.fillCircle(70, 70, 44, Rgba{255, 255, 255, 255});
    out.emplace_back("bola", std::move(ball));

    Image button(200, 100);
    button.fillRoundRect(0, 0, 200, 100, 30, Rgba{40, 150, 60, 255});
    button.fillRoundRect(6, 6, 188, 88, 26, Rgba{70, 195, 90, 255});
    p.drawText(button, "¡Saca!", 100, 50, 44, 170, Rgba{255, 255, 255, 255}, 2, Rgba{30, 110, 40, 255});
    out.emplace_back("sacar", std::move(button));
}

// Sprite numbers 0 to 8 by name order: 1 vowels on, 2 alphabet off, 4 alphabet on, 8 vowels off.
void drawModos(Painter& p, Pictures& out) {
    // The numbers without a button still get a small picture, because dropping one would move the
    // later sprites down in the name order.
    for (int i = 0; i <= 8; ++i) {
        // For i = 8 this gives "AEIOU" while on is false, hence the grey vowels button; i = 4
        // gives "ABC" in orange.
        const char* text = i == 1 || i == 8 ? "AEIOU" : "ABC";
        bool on = i == 1 || i == 4;
        if (i == 1 || i == 2 || i == 4 || i == 8)
            out.emplace_back(std::to_string(i), modeButton(p, text, on));
        else
            out.emplace_back(std::to_string(i), Image(4, 4));
    }
}

// Sprite numbers 0 to 9 by name order: 4 the grid of 4 x 4, 7 and 9 the larger ones.
void drawCuadriculas(Painter&, Pictures& out) {
    // One digit per name keeps text order and number order the same; a "10" would sort between "1"
    // and "2". Sprites 7 and 9 come out identical, both from grid(6).
    for (int i = 0; i <= 9; ++i)
        out.emplace_back(std::to_string(i), i == 4 ? grid(4) : i == 7 || i == 9 ? grid(6) : Image(4, 4));
}

// The && chain stops at the first call that returns false, so a failed atlas would leave the
// narrations after it unregistered.
const bool registered =
    addAtlas("letras", drawLetras) && addAtlas("letrasmodos", drawModos) &&
    addAtlas("letrascuadriculas", drawCuadriculas) &&
    addNarration("tocaletras", "Toca las letras. Cada vez que tocas una, cambia de mayúscula a minúscula.") &&
    addNarration("bingo", "Pulsa el botón verde para sacar una letra del bombo y escucha cómo se llama.") &&
    addNarration("buscaletras", "Busca la letra de la derecha y toca todas las que encuentres.");

} // namespace
