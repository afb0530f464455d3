#pragma once
#include "DemoFiles.h"
#include "DemoImage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The pictures and narrations of the mini-games, written into the packaged assets:
// Atlases/Juegos/<atlas>.png + .txt and audios/juegos/<name>.mp3. Each family of games registers
// its own in a GameArt*.cpp file of its own; run `pupitre-game-art --assets assets` to write them.
namespace art {

using demo::Image;
using demo::Painter;
using demo::Rgba;

using Pictures = std::vector<std::pair<std::string, Image>>;
using AtlasFn = std::function<void(Painter&, Pictures&)>;

// Registers an atlas by name (at static initialisation: `static bool r = art::addAtlas(...)`).
bool addAtlas(const std::string& name, AtlasFn draw);
// Registers a narration: the Spanish phrase spoken into audios/juegos/<name>.mp3.
bool addNarration(const std::string& name, const std::string& phrase);

// Shape painting on top of the demo painter, anti-aliased by supersampling.
struct Pt {
    float x, y;
};
void fillPolygon(Image& img, const std::vector<Pt>& pts, Rgba c);
// Regular polygon or star around (cx, cy); rotation in degrees, 0 puts a corner straight up.
std::vector<Pt> regular(float cx, float cy, float r, int corners, float rotation = 0);
std::vector<Pt> star(float cx, float cy, float rOut, float rIn, int spikes = 5);
void strokeLine(Image& img, Pt a, Pt b, float width, Rgba c);
// A filled shape with a darker rim, the way the games draw their figures.
void shapeWithRim(Image& img, const std::vector<Pt>& pts, Rgba c, float rim = 5);
Rgba darker(Rgba c, float amount);

// A shape by name ("circulo", "cuadrado", "triangulo", "rectangulo", "ovalo", "rombo", "estrella",
// "hexagono", "corazon") filling a size x size picture, with a darker rim.
Image shape(const std::string& name, int size, Rgba c);

// A square card with a number or letter drawn big in the middle.
Image card(Painter& p, const std::string& text, Rgba paper, Rgba ink, int size = 160);

// Named colours of the games.
Rgba colour(const std::string& name);

} // namespace art
