#pragma once
#include <string>
#include <vector>

// Rules of the three ordering games. A round picture "02_tamano_gran" names its set, its kind
// ("largo", "tamano", "alto") and its size ("gran", "peq"; "med" names the medium picture).
namespace ordenar {

std::vector<std::string> sizePictures();  // the first size game
std::vector<std::string> size2Pictures(); // the second size game, with "alto"

struct Row {
    std::string img1, img2; // the models, big one first when the round's size is "gran"
    std::string med;        // the medium picture
    std::string solucion;   // the picture of the other size
};
Row row(const std::string& name);

// The four window numbers of a number round starting at a (0 to 6).
std::vector<int> windowNumbers(int a);

} // namespace ordenar
