/*
 * Supplies the picture lists of the two size games and works out from a picture's name what a
 * round shows and expects. The names are taken apart at their first two underscores, so the lists
 * and row must keep the same pattern.
 */
#include "games/OrdenarRules.h"

#include "games/GameText.h"

namespace ordenar {

std::vector<std::string> sizePictures() {
    return {"01_largo_gran", "01_largo_peq", "01_tamano_gran", "01_tamano_peq",
            "02_largo_gran", "02_largo_peq", "02_tamano_gran", "02_tamano_peq",
            "03_largo_gran", "03_largo_peq", "03_tamano_gran", "03_tamano_peq"};
}

std::vector<std::string> size2Pictures() {
    return {"01_largo_gran", "01_largo_peq", "01_tamano_gran", "01_tamano_peq",
            "02_largo_gran", "02_largo_peq", "02_tamano_gran", "02_tamano_peq",
            "01_alto_gran",  "01_alto_peq",  "02_alto_gran",   "02_alto_peq"};
}

// "02_tamano_peq" gives med "02_tamano_med", img1 "modelo_peq", img2 "modelo_gran" and solucion
// "02_tamano_gran".
Row row(const std::string& name) {
    auto first = name.find('_');
    auto second = first == std::string::npos ? std::string::npos : name.find('_', first + 1);
    std::string kind = second == std::string::npos ? "" : name.substr(first + 1, second - first - 1);
    std::string size = second == std::string::npos ? "" : name.substr(second + 1);
    Row r;
    r.med = gametext::replaceAll(name, size, "med");
    // The "largo" pair also serves any kind not tested below.
    std::string big = "modelo_largo", small = "modelo_corto";
    if (kind == "tamano") big = "modelo_gran", small = "modelo_peq";
    if (kind == "alto") big = "modelo_alto", small = "modelo_bajo";
    bool gran = size == "gran";
    r.img1 = gran ? big : small;
    r.img2 = gran ? small : big;
    r.solucion = gran ? gametext::replaceAll(name, "gran", "peq") : gametext::replaceAll(name, "peq", "gran");
    return r;
}

// Starting at 6 gives 6, 7, 8, 9, still single digits.
std::vector<int> windowNumbers(int a) {
    return {a, a + 1, a + 2, a + 3};
}

} // namespace ordenar
