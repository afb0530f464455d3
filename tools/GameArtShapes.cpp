// The shape games: sudoku, the colour and shape table and the maze.
#include "GameArt.h"

namespace {

using namespace art;

// The edge colour fills the whole square and the inner fill covers all but 5 units on each side,
// so the border is equally wide at any size. The corners do scale: at 150 the outer radius is 18
// and the inner 15.
Image cell(int size, Rgba fill, Rgba edge) {
    Image img(size, size);
    float s = float(size);
    img.fillRoundRect(0, 0, s, s, s * 0.12f, edge);
    img.fillRoundRect(5, 5, s - 10, s - 10, s * 0.1f, fill);
    return img;
}

// The painter is left unnamed because nothing here draws an emoji; the parameter stays so that the
// function has the same signature as the others given to addAtlas.
void drawSudokus(Painter&, Pictures& out) {
    // Each figure has a colour of its own, and at 130 it leaves 10 free on each side when centred
    // in a 150 cell.
    out.emplace_back("rombo", shape("rombo", 130, colour("rojo")));
    out.emplace_back("rectangulo", shape("rectangulo", 130, colour("azul")));
    out.emplace_back("ovalo", shape("ovalo", 130, colour("amarillo")));
    out.emplace_back("casilla", cell(150, Rgba{255, 255, 255, 255}, Rgba{120, 170, 220, 255}));
    out.emplace_back("pieza", cell(150, Rgba{255, 240, 200, 255}, Rgba{250, 175, 20, 255}));
}

void drawTabla(Painter&, Pictures& out) {
    // White shapes, tinted by the sprite colour on screen.
    for (const char* n : {"rectangulo", "ovalo", "triangulo"})
        out.emplace_back(n, shape(n, 110, Rgba{255, 255, 255, 255}));
    // White with alpha 0: the pixels are invisible but still hold a white colour.
    out.emplace_back("pixelWhite", Image(8, 8, Rgba{255, 255, 255, 0}));
    out.emplace_back("casilla", cell(120, Rgba{255, 255, 255, 255}, Rgba{160, 160, 160, 255}));
    Image bote(110, 110);
    // A grey disc with a white one 5 smaller on top, which leaves a thin outline round a white
    // centre.
    bote.fillCircle(55, 55, 50, Rgba{90, 90, 90, 255});
    bote.fillCircle(55, 55, 45, Rgba{255, 255, 255, 255});
    out.emplace_back("color", std::move(bote));
    Image arrow(80, 80);
    fillPolygon(arrow, {{20, 10}, {66, 40}, {20, 70}}, Rgba{4, 148, 225, 255});
    out.emplace_back("flecha_mas", std::move(arrow));
    Image back(80, 80);
    // The flecha_mas triangle mirrored with 80 - x: 20 becomes 60 and 66 becomes 14. A change to
    // one needs the same change in the other.
    fillPolygon(back, {{60, 10}, {14, 40}, {60, 70}}, Rgba{4, 148, 225, 255});
    out.emplace_back("flecha_menos", std::move(back));
    Image strip(64, 64);
    strip.fillRoundRect(0, 0, 64, 64, 14, Rgba{230, 240, 250, 255});
    strip.strokeRoundRect(0, 0, 64, 64, 14, 3, Rgba{120, 170, 220, 255});
    out.emplace_back("tira", std::move(strip));
}

void drawLaberinto(Painter&, Pictures& out) {
    // Each shape is drawn afresh at two sizes, 116 under its plain name and 150 with the prefix
    // "fig_", so neither is a scaled copy of the other.
    for (const char* n : {"circulo", "cuadrado", "triangulo"}) {
        out.emplace_back(n, shape(n, 116, Rgba{255, 255, 255, 255}));
        out.emplace_back(std::string("fig_") + n, shape(n, 150, Rgba{255, 255, 255, 255}));
    }
    // The counter enters only the names: inicio1 to inicio4 are the same picture, and so are fin1
    // to fin4.
    for (int i = 1; i <= 4; ++i) {
        Image start(120, 120);
        start.fillCircle(60, 60, 54, Rgba{60, 180, 75, 255});
        fillPolygon(start, {{42, 30}, {92, 60}, {42, 90}}, Rgba{255, 255, 255, 255});
        out.emplace_back("inicio" + std::to_string(i), std::move(start));
        Image end(120, 120);
        end.fillCircle(60, 60, 54, Rgba{235, 64, 52, 255});
        fillPolygon(end, star(60, 62, 38, 16), Rgba{255, 235, 80, 255});
        out.emplace_back("fin" + std::to_string(i), std::move(end));
    }
    out.emplace_back("modelo", cell(190, Rgba{255, 255, 255, 255}, Rgba{250, 175, 20, 255}));
}

// Registers the three games while the program loads. Each step runs only if the one before it
// returned true, so the order here decides what is skipped after a failure.
const bool registered =
    addAtlas("sudokus", drawSudokus) && addAtlas("tabla", drawTabla) &&
    addAtlas("laberinto", drawLaberinto) &&
    addNarration("sudokus",
                 "Arrastra cada figura a su hueco. En cada fila y en cada columna hay una figura de "
                 "cada clase.") &&
    addNarration("tabla", "Arrastra a cada casilla la figura de su fila con el color de su columna.") &&
    addNarration("laberinto",
                 "Toca las figuras como la del modelo, una detrás de otra, desde la salida hasta la "
                 "meta.");

} // namespace

namespace {

void drawFiguras(art::Painter&, art::Pictures& out) {
    using namespace art;
    for (const char* n : {"circulo", "cuadrado", "triangulo"}) {
        // As in the series atlas, the ending 1 means red and 2 means blue; here the pictures are
        // 150 wide, the same as the blank button below.
        out.emplace_back(std::string(n) + "1", shape(n, 150, colour("rojo")));
        out.emplace_back(std::string(n) + "2", shape(n, 150, colour("azul")));
    }
    Image blank(150, 150);
    // The blue square starts at 8 and the white one at 14, which leaves a border of 6 and an empty
    // margin of 8 round the button.
    blank.fillRoundRect(8, 8, 134, 134, 22, Rgba{120, 170, 220, 255});
    blank.fillRoundRect(14, 14, 122, 122, 18, Rgba{255, 255, 255, 255});
    blank.fillCircle(75, 75, 12, Rgba{200, 215, 235, 255});
    out.emplace_back("toque", std::move(blank));
    // Built like "tira" in drawTabla, with the same size, radius and stroke but in cream and
    // orange.
    Image strip(64, 64);
    strip.fillRoundRect(0, 0, 64, 64, 14, Rgba{255, 240, 200, 255});
    strip.strokeRoundRect(0, 0, 64, 64, 14, 3, Rgba{250, 175, 20, 255});
    out.emplace_back("fila", std::move(strip));
}

// The unnamed namespaces of one source file are a single namespace, so this flag needs a name
// other than registered.
const bool figurasRegistered =
    art::addAtlas("figuras", drawFiguras) &&
    art::addNarration("figuras",
                      "Copia el modelo. Toca cada botón de abajo hasta que muestre la misma figura que "
                      "tiene encima.");

} // namespace
